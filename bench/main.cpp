// canopyps_bench: the benchmark report of `make bench`.
//
//   canopyps_bench [--lattice N] [--first-hit-lattice N] [--canopies 1k,10k,...] [--whole-days yes|no]
//                  [--scaling yes|no] [--scale yes|no] [--big yes|no] [--work DIR]
//
// For each benchmark canopy: a whole-day run in a process of its own with
// the time of each stage; on the 100k and 300k canopies, the whole day in
// stream mode on 1, 2, 4, 8 threads and every core (--scaling no skips it,
// and so does --whole-days no); first-hit throughput of the grid's search
// against Embree 3 on the direct lattice of one daylight hour, and the
// tracing of that lattice with scattering; then how the cost grows with the
// lattice on the 100k canopy; one direct hour of the black 100k canopy as
// whole processes, canopyps against Embree; the soybean example's whole day
// as a whole process (with the whole days); and the soybean example's
// scattered rays, the walk against Embree; the web pages of the soybean
// day and of the largest canopy's day, timed in headless chromium; then
// stream mode at scale (StreamScale.h; --scale no skips it): the grid
// against the BVH engine ray by ray on the soybean example, the 300k and
// the 2.7 M canopies, and stream-mode days by thread count on the soybean
// example and the 2.7 M canopy, and with --big yes the day of the 10.8 M
// canopy. Prints the report and writes it to DIR/report.txt.

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "bench/BenchDay.h"
#include "bench/CanopySet.h"
#include "bench/ExampleDay.h"
#include "bench/HourLattice.h"
#include "bench/Machine.h"
#include "bench/Report.h"
#include "bench/ScatteredRays.h"
#include "bench/StreamScale.h"
#include "bench/Subprocess.h"
#include "bench/Table.h"
#include "bench/WebPageDay.h"
#include "bench/WholeDay.h"
#include "shared/Log.h"

namespace {

constexpr int kRepetitions = 3;  // first-hit passes per search; the fastest counts
const std::vector<int> kLatticeSides = {100, 200, 400, 800};
const char* const kLatticeCanopy = "100k";
// The canopy and lattice spacing (cm) of the direct hour's whole processes.
const char* const kDirectHourCanopy = "100k";
constexpr double kDirectHourSpacing = 0.1;
// The direct lattice spacing (cm) the scattered rays come from: the example
// run's own.
constexpr double kScatteredSpacing = 0.5;
const std::set<std::string> kScalingCanopies = {"100k", "300k"};

struct Options {
  int wholeLattice = 200;      // rays per side of the whole-day lattices
  int firstHitLattice = 400;   // rays per side of the first-hit lattice
  std::set<std::string> only;  // canopies to run; empty: all
  bool wholeDays = true;       // false: first hit and lattice traces only (quicker, for tuning the search)
  bool scaling = true;         // the stream-mode whole days by thread count (only with the whole days)
  bool scale = true;           // stream mode at scale: the engines ray by ray, the stream days by threads
  bool big = false;            // with the scale section: the day of the 10.8 M canopy (about 12 GB)
  std::string work = CANOPYPS_BENCH_WORK_DIR;
};

[[noreturn]] void refuse(const std::string& why) {
  std::cerr << "canopyps_bench: " << why << std::endl;
  std::exit(1);
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int k = 1; k < argc; k += 2) {
    const std::string key = argv[k];
    if (k + 1 >= argc) refuse("option " + key + " needs a value");
    const std::string value = argv[k + 1];
    if (key == "--lattice") {
      o.wholeLattice = std::atoi(value.c_str());
    } else if (key == "--first-hit-lattice") {
      o.firstHitLattice = std::atoi(value.c_str());
    } else if (key == "--work") {
      o.work = value;
    } else if (key == "--whole-days") {
      if (value != "yes" && value != "no") refuse("--whole-days takes yes or no");
      o.wholeDays = value == "yes";
    } else if (key == "--scaling") {
      if (value != "yes" && value != "no") refuse("--scaling takes yes or no");
      o.scaling = value == "yes";
    } else if (key == "--scale" || key == "--big") {
      if (value != "yes" && value != "no") refuse(key + " takes yes or no");
      (key == "--scale" ? o.scale : o.big) = value == "yes";
    } else if (key == "--canopies") {
      std::stringstream s(value);
      std::string name;
      while (std::getline(s, name, ',')) o.only.insert(name);
    } else {
      refuse("unknown option " + key);
    }
  }
  if (o.wholeLattice < 2 || o.firstHitLattice < 2) refuse("a lattice needs at least 2 rays per side");
  return o;
}

std::string now() {
  const std::time_t t = std::time(nullptr);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M %Z", std::localtime(&t));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  std::ostream& progress = std::cout;
  const std::time_t started = std::time(nullptr);

  ReportData report;
  report.date = now();
  report.machine = describeMachine();
  report.wholeLattice = options.wholeLattice;
  report.firstHitLattice = options.firstHitLattice;
  report.repetitions = kRepetitions;
  report.latticeCanopy = kLatticeCanopy;

  report.canopies = prepareCanopies(CANOPYPS_SOURCE_DIR, options.work + "/canopies", progress);
  if (report.canopies.empty()) return 2;
  const std::vector<BenchCanopy> allCanopies = report.canopies;
  if (!options.only.empty()) {
    auto& c = report.canopies;
    c.erase(std::remove_if(c.begin(), c.end(), [&](const BenchCanopy& b) { return options.only.count(b.name) == 0; }),
            c.end());
  }

  InputParameters parameters;
  Log log(true);  // warnings only
  if (!parameters.loadFromFile(kBenchParameterFile, log)) refuse(std::string("cannot read ") + kBenchParameterFile);
  parameters.DOY = kBenchDay;
  report.sun = sunAt(parameters, kFirstHitHour);

  // Whole days first, each in a process of its own, while this process is
  // still small: Linux carries the peak resident memory of the process that
  // starts a program over into the program's own ru_maxrss.
  const std::string runFolder = options.work + "/wholerun";
  runProgram({"mkdir", "-p", runFolder}, "");
  if (options.wholeDays) {
    for (const BenchCanopy& c : report.canopies) {
      progress << "bench: whole day, " << c.name << " canopy, lattices of about " << options.wholeLattice << " x "
               << options.wholeLattice << " ..." << std::endl;
      report.wholeDays.push_back(runWholeDay(c, options.wholeLattice, runFolder));
      const WholeDayRow& r = report.wholeDays.back();
      if (r.ok) {
        progress << "bench:   " << Table::fixed(r.f.at("wallSeconds"), 1) << " s" << std::endl;
      } else {
        progress << "bench:   FAILED, see " << runFolder << "/console_" << c.name << ".txt" << std::endl;
      }
    }
  }
  BenchCanopy example;
  const bool haveExample = soybeanExample(CANOPYPS_SOURCE_DIR, example, progress);
  if (options.wholeDays && haveExample) {
    progress << "bench: the soybean example's whole day ..." << std::endl;
    report.exampleDay = measureExampleDay(example, runFolder);
    const ExampleDayRow& r = report.exampleDay;
    progress << "bench:   " << (r.ran ? Table::fixed(r.seconds, 1) + " s" : "FAILED: " + r.why) << std::endl;
  }
  report.cores = countCores();
  if (options.wholeDays && options.scaling) {
    for (const BenchCanopy& c : report.canopies) {
      if (kScalingCanopies.count(c.name) == 0) continue;
      report.scaling.push_back(runScaling(c, options.wholeLattice, runFolder, progress));
    }
  }
  report.faithful = "not compared";
  if (!report.wholeDays.empty() && report.wholeDays.front().ok) {
    progress << "bench: canopyps itself on the " << report.canopies.front().name
             << " whole day, to compare the tables ..." << std::endl;
    report.faithful = compareWithProgram(report.canopies.front(), report.wholeDays.front(), runFolder);
  }

  // Stream mode at scale: the days here, each a process of its own while
  // this one is still small; the engines ray by ray at the end.
  ScaleReport scale;
  BenchCanopy base, tiled, huge;
  bool haveTiled = false;
  if (options.scale) {
    for (const BenchCanopy& c : allCanopies) {
      if (c.name == "300k") base = c;
    }
    const std::string folder = options.work + "/canopies";
    haveTiled = !base.name.empty() && tiledCanopy(base, 3, 3, "2.7M", folder, tiled, progress);
    const std::vector<int> threads = {1, 2, 4, 8, 0};
    if (haveExample) {
      scale.days.push_back(runStreamDays(example, "bvh", threads, 0, kScatteredSpacing, runFolder, progress));
      scale.days.push_back(runStreamDays(example, "grid", {1, 0}, 0, kScatteredSpacing, runFolder, progress));
    }
    if (haveTiled) {
      scale.days.push_back(runStreamDays(tiled, "bvh", threads, options.wholeLattice, 0, runFolder, progress));
      scale.days.push_back(runStreamDays(tiled, "grid", {0}, options.wholeLattice, 0, runFolder, progress));
    }
    if (options.big && !base.name.empty() && tiledCanopy(base, 6, 6, "10.8M", folder, huge, progress)) {
      scale.days.push_back(runStreamDays(huge, "bvh", {0}, options.wholeLattice, 0, runFolder, progress));
    }
  }

  // First hit and the lattice trace, canopy by canopy; the lattice series
  // shares its canopy's Embree scene.
  for (const BenchCanopy& c : report.canopies) {
    progress << "bench: first hit, " << c.name << " canopy ..." << std::endl;
    const std::shared_ptr<const EmbreeScene> scene = sceneFor(c, parameters, report.sun);
    const HourLatticeRow row =
        measureHourLattice(c, parameters, report.sun, options.firstHitLattice, scene.get(), kRepetitions);
    progress << "bench:   grid " << Table::fixed(row.hit.rays / row.hit.gridSeconds / 1e6, 3) << " Mrays/s";
    if (scene) progress << ", Embree " << Table::fixed(row.hit.rays / row.hit.embreeSeconds / 1e6, 3) << " Mrays/s";
    progress << "; lattice with scattering " << Table::fixed(row.trace.seconds, 1) << " s" << std::endl;
    report.hourLattices.push_back(row);

    if (c.name != kLatticeCanopy) continue;
    for (int side : kLatticeSides) {
      if (side == options.firstHitLattice) {
        report.latticeSeries.push_back(row);
        continue;
      }
      progress << "bench: lattice " << side << " x " << side << " on the " << c.name << " canopy ..." << std::endl;
      report.latticeSeries.push_back(measureHourLattice(c, parameters, report.sun, side, scene.get(), kRepetitions));
    }
  }

  // One direct hour of the black 100k canopy at nd 0.1 cm: the program's
  // whole process against Embree's.
  for (const BenchCanopy& c : report.canopies) {
    if (c.name != kDirectHourCanopy) continue;
    progress << "bench: one direct hour of the black " << c.name << " canopy, nd " << kDirectHourSpacing
             << " cm, canopyps and Embree ..." << std::endl;
    report.directHour = measureDirectHour(c, report.sun, kDirectHourSpacing, kFirstHitHour, runFolder);
    const DirectHourRow& r = report.directHour;
    if (r.ran) {
      progress << "bench:   canopyps " << Table::fixed(r.canopypsSeconds, 2) << " s, Embree "
               << Table::fixed(r.embreeSeconds, 2) << " s" << std::endl;
    } else {
      progress << "bench:   not run: " << r.why << std::endl;
    }
  }

  // Scattered rays on the soybean example, the canopy of the example run.
  if (haveExample) {
    progress << "bench: scattered rays of the soybean example, grid and Embree ..." << std::endl;
    report.scattered = measureScatteredRays(example, parameters, report.sun, kScatteredSpacing, kRepetitions);
    const ScatteredRayRow& r = report.scattered;
    progress << "bench:   " << r.rays << " rays, grid " << Table::fixed(r.gridAll / r.rays * 1e9, 0) << " ns/ray";
    if (r.embree) progress << ", Embree " << Table::fixed(r.embreeTiled / r.rays * 1e9, 0) << " ns/ray";
    progress << std::endl;
  }

  // The web pages of the soybean day and of the largest canopy's day.
  if (options.wholeDays) {
    std::vector<std::string> tables;
    if (report.exampleDay.ran) tables.push_back(runFolder + "/soybean_day200.txt");
    if (!report.wholeDays.empty() && report.wholeDays.back().ok) tables.push_back(report.wholeDays.back().table);
    for (const std::string& table : tables) {
      progress << "bench: the web page of " << table << " ..." << std::endl;
      report.webPages.push_back(measureWebPage(table, table + ".html", runFolder));
      const WebPageRow& r = report.webPages.back();
      progress << "bench:   " << (r.made ? Table::fixed(r.bytes / 1e6, 1) + " MB" : r.why)
               << (r.timed ? ", first frame after " + Table::fixed(r.loadSeconds, 2) + " s" : "") << std::endl;
    }
  }

  if (options.scale) {
    if (haveExample) {
      progress << "bench: engines ray by ray, soybean example ..." << std::endl;
      scale.rays.push_back(measureEngineRays(example, parameters, report.sun, options.firstHitLattice));
    }
    for (const BenchCanopy* c : {&base, &tiled}) {
      if (c->name.empty() || (c == &tiled && !haveTiled)) continue;
      progress << "bench: engines ray by ray, " << c->name << " canopy ..." << std::endl;
      scale.rays.push_back(measureEngineRays(*c, parameters, report.sun, options.firstHitLattice));
    }
  }

  report.minutes = std::difftime(std::time(nullptr), started) / 60.0;
  std::ostringstream text;
  writeReport(text, report);
  if (options.scale) writeScaleReport(text, scale);
  std::cout << "\n" << text.str() << std::flush;
  std::ofstream(options.work + "/report.txt") << text.str();
  return 0;
}
