/*
 * Lays measured figures out as plain-text tables and takes no measurement itself. writeReport
 * prints the heading and the machine lines, then passes the one ReportData to a function per
 * section; each builds its tables or lines and adds the notes that explain them. Canopies, whole
 * days and hour lattices are matched by index, so these vectors must keep the same canopy order.
 * The figures of a whole run are looked up by key, and runs that are not ok are set aside before
 * the lookup. Several sections print nothing when their data is empty.
 */
#include "bench/Report.h"

#include <cmath>
#include <sstream>

#include "bench/BenchDay.h"
#include "bench/Table.h"
#include "shared/Constants.h"

namespace {

// Prints extents, not coordinates: x from -10 to 30 shows as 40.
std::string boxText(const CanopyBox& b) {
  std::ostringstream s;
  s << b.max_x - b.min_x << " x " << b.max_y - b.min_y << " x " << b.max_z - b.min_z;
  return s.str();
}

std::string mib(double bytes) { return Table::fixed(bytes / (1024.0 * 1024.0), 1); }
// Two million rays in 0.5 s print as 4.000.
std::string megaPerSecond(double count, double seconds) { return Table::fixed(count / seconds / 1e6, 3); }
// The arguments are in the opposite order to megaPerSecond: seconds first, then the count. 0.5 s
// for two million rays print as 250.
std::string nsPer(double seconds, double count) { return Table::fixed(1e9 * seconds / count, 0); }
// Run figures are held as floating-point numbers; the cast drops any fraction before the integer
// formatter sees them.
std::string count(double n) { return Table::count(static_cast<unsigned long long>(n)); }
std::string side(int n) { return std::to_string(n) + " x " + std::to_string(n); }

void canopies(std::ostream& out, const ReportData& d) {
  out << "Canopies: tools/make_canopy.py row crop, rows 38 cm apart, plants 5 cm apart\n";
  Table t({"canopy", "facets", "placed", "box (cm)", "cells", "generator options"});
  // Stops at the shorter vector: with four canopies and three measured lattices, the fourth canopy
  // gets no row.
  for (std::size_t k = 0; k < d.canopies.size() && k < d.hourLattices.size(); ++k) {
    const BenchCanopy& c = d.canopies[k];
    const HourLatticeRow& h = d.hourLattices[k];
    t.add({c.name, Table::count(h.facets), Table::count(h.placed), boxText(c.box), Table::count(h.cells),
           "--rows " + std::to_string(c.rows) + " --target-facets " + std::to_string(c.targetFacets) + " --seed " +
               std::to_string(c.seed)});
  }
  t.print(out);
}

// Seconds and their share of the wall time: "76.18 (92.3 %)".
std::string stage(double seconds, double wall) {
  return Table::fixed(seconds, 2) + " (" + Table::fixed(100.0 * seconds / wall, 1) + " %)";
}

// Prints two tables from the same runs: where the time went, then rays and memory. A failed run
// keeps a row in the first, so that its absence from the second is explained.
void wholeDays(std::ostream& out, const ReportData& d) {
  if (d.wholeDays.empty()) return;
  out << "\nWhole-day runs: day " << kBenchDay << ", hours 6 to 18, computed climate, every leaf-model switch on;\n"
      << "  lattices of about " << side(d.wholeLattice) << " rays (nd = sqrt(box area) / " << d.wholeLattice
      << "), 26 lattices a day; bench/WholeRun.cpp\n"
      << "  runs the program's own pipeline with a clock around each stage, in a process of its own per canopy.\n";
  Table t({"canopy", "nd (cm)", "wall (s)", "setup (s)", "tracing (s)", "leaf model (s)", "writing (s)"});
  for (const WholeDayRow& r : d.wholeDays) {
    if (!r.ok) {
      // The spacing is known even for a failed run, but its timings are not, so the row ends here.
      t.add({r.canopy, Table::fixed(r.nd, 4), "failed"});
      continue;
    }
    const auto& f = r.f;
    const double wall = f.at("wallSeconds");
    // Setup adds two clocks, and each share is taken of the same wall time: 3 s of reading and 1 s
    // of cells in a 40 s run print as "4.00 (10.0 %)".
    t.add({r.canopy, Table::fixed(r.nd, 4), Table::fixed(wall, 1),
           stage(f.at("readSeconds") + f.at("cellsSeconds"), wall), stage(f.at("tracingSeconds"), wall),
           stage(f.at("leafSeconds"), wall), stage(f.at("writingSeconds"), wall)});
  }
  t.print(out);

  out << "\n";
  Table m({"canopy", "lattice rays", "traced rays", "per lattice ray", "Mrays/s", "peak RSS (MiB)",
           "facet data (MiB)", "RSS / data", "facet objects (MiB)"});
  for (const WholeDayRow& r : d.wholeDays) {
    if (!r.ok) continue;
    const auto& f = r.f;
    // The peak is in KiB while mib takes bytes, hence the factor 1024 here and in the ratio to the
    // facet data. A peak of 2097152 KiB prints as 2048.0, and against 1 GiB of facet data the
    // ratio is 2.00.
    m.add({r.canopy, count(f.at("latticeRays")), count(f.at("tracedRays")),
           Table::fixed(f.at("tracedRays") / f.at("latticeRays"), 1),
           megaPerSecond(f.at("tracedRays"), f.at("tracingSeconds")),
           mib(f.at("peakRssKiB") * 1024.0), mib(f.at("facetBytes")),
           Table::fixed(f.at("peakRssKiB") * 1024.0 / f.at("facetBytes"), 2), mib(f.at("facetObjectBytes"))});
  }
  m.print(out);
  out << "  setup = reading (parameters, climate, canopy file) + cells; traced rays = every ray the light\n"
      << "  tracer traced, scattered rays included (Mrays/s counts them over the tracing time); peak RSS =\n"
      << "  getrusage ru_maxrss; facet data = nine vertex coordinates and eight leaf attributes per facet, and\n"
      << "  the twelve results per facet and hour; facet objects = the Triangle objects plus those results.\n"
      << "  Bench driver against canopyps itself on the " << (d.canopies.empty() ? "" : d.canopies.front().name)
      << " whole day: " << d.faithful << "\n";
}

std::string ratio(double value) { return Table::fixed(value, 2); }

// Each inner vector is one canopy's runs, and its first element must be the one-thread run: every
// speed-up, efficiency and memory ratio of that canopy is taken against it.
void scaling(std::ostream& out, const ReportData& d) {
  if (d.scaling.empty()) return;
  out << "\nThread scaling: the whole days above in stream mode (--random stream --seed " << kScalingSeed
      << "), --threads 1, 2, 4, 8 and 0;\n  the machine has " << d.cores.hardware
      << " logical CPUs by std::thread::hardware_concurrency (which --threads 0 takes), "
      << d.cores.affinity << " in the\n  bench's affinity mask (sched_getaffinity). A process of its own per run.\n";
  Table t({"canopy", "threads", "wall (s)", "tracing (s)", "speed-up wall", "speed-up tracing", "efficiency wall",
           "efficiency tracing", "peak RSS (MiB)", "RSS / 1 thread", "table against 1 thread"});
  for (const std::vector<ScalingRow>& rows : d.scaling) {
    if (rows.empty()) continue;
    const WholeDayRow& one = rows.front().run;
    for (const ScalingRow& row : rows) {
      const WholeDayRow& r = row.run;
      const std::string asked = row.threadsAsked == 0 ? "all" : std::to_string(row.threadsAsked);
      if (!r.ok) {
        t.add({r.canopy, asked, "failed"});
        continue;
      }
      const auto& f = r.f;
      // The divisor is the thread count the run reported, not the one asked for: a request of 0
      // means all CPUs and would make the efficiency a division by zero.
      const double threads = f.at("tracingThreads");
      const std::string shown = row.threadsAsked == 0 ? "all (" + count(threads) + ")" : count(threads);
      // These stay dashes when the reference run failed, while the run's own times are still
      // printed.
      std::string speedWall = "-", speedTracing = "-", effWall = "-", effTracing = "-", rss = "-";
      if (one.ok) {
        // With 80 s on one thread and 25 s on four, the speed-up is 3.20 and the efficiency 3.20 /
        // 4 = 0.80.
        const double sw = one.f.at("wallSeconds") / f.at("wallSeconds");
        const double st = one.f.at("tracingSeconds") / f.at("tracingSeconds");
        speedWall = ratio(sw);
        speedTracing = ratio(st);
        effWall = ratio(sw / threads);
        effTracing = ratio(st / threads);
        rss = ratio(f.at("peakRssKiB") / one.f.at("peakRssKiB"));
      }
      // The reference row is recognised by its address, which works only while the loop takes rows
      // by reference; a copy would never match. The text "not compared" acts as a marker too: if
      // the code that fills sameAsOne words it differently, the row reads DIFFERENT.
      const std::string same = &row == &rows.front() ? "(the reference)"
                               : row.sameAsOne.identical ? "identical"
                               : row.sameAsOne.text == "not compared" ? "not compared"
                                                                      : "DIFFERENT";
      t.add({r.canopy, shown, Table::fixed(f.at("wallSeconds"), 1), Table::fixed(f.at("tracingSeconds"), 2),
             speedWall, speedTracing, effWall, effTracing, mib(f.at("peakRssKiB") * 1024.0), rss, same});
    }
  }
  t.print(out);
  out << "  speed-up = the 1-thread run's time / this run's; efficiency = speed-up / threads; wall = the\n"
      << "  whole run, setup, leaf model and writing included; table = the result table compared byte for\n"
      << "  byte with the 1-thread run's.\n";
  // The table has room only for a verdict, so the comparison's own text follows below it for each
  // row that is neither the reference nor identical.
  for (const std::vector<ScalingRow>& rows : d.scaling) {
    for (const ScalingRow& row : rows) {
      if (&row == &rows.front() || row.sameAsOne.identical) continue;
      out << "  " << row.run.canopy << ", --threads " << row.threadsAsked << ": " << row.sameAsOne.text << "\n";
    }
  }
}

void firstHit(std::ostream& out, const ReportData& d) {
  // The direction points from the sun down to the canopy, so its z is negative and -z is the
  // cosine of the zenith angle: z = -1 gives 0 degrees, z = -0.5 gives 60. This needs a direction
  // of unit length.
  const double zenith = std::acos(-d.sun.direction.z) * 180.0 / PI;
  out << "\nFirst hit: day " << kBenchDay << " hour " << kFirstHitHour << ", sun direction (" << d.sun.direction.x
      << ", " << d.sun.direction.y << ", " << d.sun.direction.z << "), zenith " << Table::fixed(zenith, 1)
      << " deg;\n  the direct lattice of about " << side(d.firstHitLattice)
      << " rays from (x, y, max_z), fastest of " << d.repetitions << " passes, one thread each.\n"
      << "  Grid::nearest_hit against Embree's rtcIntersect1 on the canopy tiled by its period (box width\n"
      << "  + 2e-4 cm), one single-precision triangle mesh, high build quality.\n";
  Table t({"canopy", "rays", "tiles", "Embree triangles", "grid Mrays/s", "Embree Mrays/s",
           "grid / Embree throughput", "same facet", "differ"});
  for (const HourLatticeRow& r : d.hourLattices) {
    // The number of differing rays is not stored by itself but summed over the reasons, so a
    // differing ray must be entered under exactly one of them.
    std::size_t differ = 0;
    for (const auto& reason : r.hit.reasons) differ += reason.second;
    // A positive time is the sign that Embree was measured; without it the Embree columns show
    // dashes rather than ratios of zero.
    const bool embree = r.hit.embreeSeconds > 0;
    // Both searches trace the same rays, so the throughput ratio is the inverse ratio of the
    // times: 4 s for the grid and 2 s for Embree give 2 / 4 = 0.500, the grid being half as fast.
    t.add({r.canopy, Table::count(r.hit.rays), std::to_string(r.tiles.countX()) + " x " + std::to_string(r.tiles.countY()),
           embree ? Table::count(r.sceneTriangles) : "-", megaPerSecond(r.hit.rays, r.hit.gridSeconds),
           embree ? megaPerSecond(r.hit.rays, r.hit.embreeSeconds) : "-",
           embree ? Table::fixed(r.hit.embreeSeconds / r.hit.gridSeconds, 3) : "-",
           embree ? Table::fixed(100.0 * r.hit.same / r.hit.rays, 4) + " %" : "-",
           embree ? Table::count(differ) : "-"});
  }
  t.print(out);
  for (const HourLatticeRow& r : d.hourLattices) {
    if (r.hit.reasons.empty()) continue;
    out << "  " << r.canopy << ", the rays on which the two differ, by why (judged in double precision):\n";
    for (const auto& reason : r.hit.reasons) out << "    " << reason.second << "  " << reason.first << "\n";
    for (const std::string& line : r.hit.listed) out << "      " << line << "\n";
  }
  // The first row speaks for all: sceneTriangles is 0 in a build without Embree, and then there
  // are no build times to list.
  if (!d.hourLattices.empty() && d.hourLattices.front().sceneTriangles > 0) {
    out << "  Embree scene build, one thread (not in the figures above):";
    for (const HourLatticeRow& r : d.hourLattices) {
      out << " " << r.canopy << " " << Table::fixed(r.sceneBuildSeconds, 1) << " s;";
    }
    out << "\n";
  }
}

// The lattice is held fixed and the canopy varies, so times are given per ray. The last column
// sets the whole day's tracing beside the single hour's, to show whether the hour is
// representative of the day's cost.
void costByFacets(std::ostream& out, const ReportData& d) {
  out << "\nCost against facet count, same lattice (" << side(d.firstHitLattice) << ", hour " << kFirstHitHour
      << " direct light):\n";
  Table t({"canopy", "facets", "grid first hit (ns/ray)", "Embree first hit (ns/ray)",
           "tracer with scattering (s)", "traced rays", "ns per traced ray", "whole-day tracing (ns per traced ray)"});
  for (std::size_t k = 0; k < d.hourLattices.size(); ++k) {
    const HourLatticeRow& r = d.hourLattices[k];
    std::string whole = "-";
    // The whole day of the same canopy sits at the same index; if it is absent or failed, the
    // column keeps its dash.
    if (k < d.wholeDays.size() && d.wholeDays[k].ok) {
      whole = nsPer(d.wholeDays[k].f.at("tracingSeconds"), d.wholeDays[k].f.at("tracedRays"));
    }
    t.add({r.canopy, Table::count(r.facets), nsPer(r.hit.gridSeconds, r.hit.rays),
           r.hit.embreeSeconds > 0 ? nsPer(r.hit.embreeSeconds, r.hit.rays) : "-", Table::fixed(r.trace.seconds, 2),
           Table::count(r.trace.tracedRays), nsPer(r.trace.seconds, r.trace.tracedRays), whole});
  }
  t.print(out);
}

// The counterpart of costByFacets: one canopy, with the number of rays varying. Total seconds
// stand beside the time per ray, so growth that comes from the ray count alone can be told from a
// change in the cost of each ray.
void costByLattice(std::ostream& out, const ReportData& d) {
  if (d.latticeSeries.empty()) return;
  out << "\nCost against lattice size, " << d.latticeCanopy << " canopy (hour " << kFirstHitHour
      << " direct light):\n";
  Table t({"lattice", "rays", "grid first hit (s)", "ns/ray", "Embree first hit (s)", "ns/ray",
           "tracer with scattering (s)", "traced rays", "ns per traced ray"});
  for (const HourLatticeRow& r : d.latticeSeries) {
    const bool embree = r.hit.embreeSeconds > 0;
    t.add({side(r.raysPerSide), Table::count(r.hit.rays), Table::fixed(r.hit.gridSeconds, 3),
           nsPer(r.hit.gridSeconds, r.hit.rays), embree ? Table::fixed(r.hit.embreeSeconds, 3) : "-",
           embree ? nsPer(r.hit.embreeSeconds, r.hit.rays) : "-", Table::fixed(r.trace.seconds, 2),
           Table::count(r.trace.tracedRays), nsPer(r.trace.seconds, r.trace.tracedRays)});
  }
  t.print(out);
}

void directHour(std::ostream& out, const ReportData& d) {
  const DirectHourRow& r = d.directHour;
  // An empty canopy name means the section has no data and is left out, whereas a name with ran
  // unset still prints the heading and the reason below.
  if (r.canopy.empty()) return;
  out << "\nOne direct hour of the black " << r.canopy << " canopy (Kt = Kr = 0), nd " << Table::fixed(r.nd, 2)
      << " cm, " << Table::count(r.rays) << " rays, hour " << kFirstHitHour
      << ": whole processes, start to end, one thread each.\n";
  if (!r.ran) {
    out << "  not run: " << r.why << "\n";
    return;
  }
  // The final ratio is of times, not of speeds: 1.2 s for Embree against 4.8 s for canopyps prints
  // as 0.25. The two absorbed totals are printed as a check that both processes computed the same
  // light.
  out << "  canopyps (read, cells, tracing with the draws of every hit, leaf model, table): "
      << Table::fixed(r.canopypsSeconds, 2) << " s\n"
      << "  Embree 3 (read by the same reader, scene of the 3 x 3 tiled canopy at Embree's default build quality,\n"
      << "    first hits, the absorbed PPFD of every facet): " << Table::fixed(r.embreeSeconds, 2) << " s\n"
      << "    its stages: " << r.embreeStages << "\n"
      << "  Embree / canopyps: " << Table::fixed(r.embreeSeconds / r.canopypsSeconds, 2)
      << "; light absorbed: canopyps " << Table::fixed(r.canopypsAbsorbed, 3) << " umol s-1 (from the table's rounded"
      << " PPFD), Embree " << Table::fixed(r.embreeAbsorbed, 3) << " umol s-1\n";
}

void exampleDay(std::ostream& out, const ReportData& d) {
  const ExampleDayRow& r = d.exampleDay;
  // A command or a reason is enough to print the section; it is left out only when both are empty.
  if (r.command.empty() && r.why.empty()) return;
  out << "\nThe soybean example's whole day, as make run runs it (without its budget), one thread, whole process:\n"
      << "  canopyps " << r.command << "\n";
  if (!r.ran) {
    out << "  not run: " << r.why << "\n";
    return;
  }
  out << "  " << Table::fixed(r.seconds, 2) << " s; to compare two builds, run this command with each, side by side.\n";
}

void scatteredRays(std::ostream& out, const ReportData& d) {
  const ScatteredRayRow& r = d.scattered;
  if (r.canopy.empty()) return;
  // Every ray either wraps or does not, so the straight ones need no count of their own: 1000 rays
  // with 150 wrapping leave 850. The rows below divide each time by the count of its own set.
  const std::size_t straight = r.rays - r.wrapping;
  out << "\nScattered rays: the " << r.canopy << " canopy (" << Table::count(r.facets)
      << " facets), the first scattered generation of hour " << kFirstHitHour << "'s direct lattice at nd "
      << Table::fixed(r.nd, 2) << " cm\n  (five reflected rays and the transmitted one of every hit, drawn as the"
      << " tracer draws them), fastest of " << d.repetitions << " passes, one thread.\n";
  Table t({"rays", "count", "grid walk (ns/ray)", "Embree (ns/ray)", "Embree scene", "same facet"});
  const bool e = r.embree;
  t.add({"all", Table::count(r.rays), nsPer(r.gridAll, r.rays), e ? nsPer(r.embreeTiled, r.rays) : "-",
         e ? std::to_string(r.tiles) + " x " + std::to_string(r.tiles) + " tiles" : "-",
         e ? Table::fixed(100.0 * r.sameTiled / r.rays, 2) + " %" : "-"});
  // The share is of the straight rays alone, as sameStraight was counted on that set; dividing by
  // all rays would understate the agreement.
  t.add({"not wrapping", Table::count(straight), nsPer(r.gridStraight, straight),
         e ? nsPer(r.embreeStraight, straight) : "-", e ? "the canopy alone" : "-",
         e ? Table::fixed(100.0 * r.sameStraight / straight, 2) + " %" : "-"});
  // Embree has no timing for the wrapping rays by themselves; they are part of its tiled run in
  // the first row.
  t.add({"wrapping", Table::count(r.wrapping), nsPer(r.gridWrapping, r.wrapping), "-", "-", "-"});
  t.print(out);
  out << "  " << Table::count(r.meeting) << " of the rays meet a facet; wrapping = the walk leaves through a side face"
      << " and comes back through the opposite one\n  before it ends; same facet = Embree (single precision) meets"
      << " the facet the walk meets, or both meet none.\n";
}

void webPages(std::ostream& out, const ReportData& d) {
  if (d.webPages.empty()) return;
  out << "\nWeb pages of whole days (canopyps-view web, the table only), opened from disk in headless chromium\n"
      << "(SwiftShader's software WebGL, the network cut): load = from the start of the navigation to the first\n"
      << "frame drawn.\n";
  Table t({"table", "page (MB)", "written in (s)", "load and first frame (s)", "page's clock then (s)"});
  for (const WebPageRow& r : d.webPages) {
    // Keeps the file name only. Without a slash rfind returns npos, and npos + 1 wraps to 0, so
    // the whole text is kept.
    const std::string name = r.table.substr(r.table.rfind('/') + 1);
    if (!r.made) {
      t.add({name, "-", "-", "-", "-"});
      continue;
    }
    // A page can be written and yet not timed in the browser; its size and writing time are then
    // shown with dashes for the two load columns.
    t.add({name, Table::fixed(r.bytes / 1e6, 2), Table::fixed(r.writeSeconds, 2),
           r.timed ? Table::fixed(r.loadSeconds, 2) : "-", r.timed ? Table::fixed(r.pageSeconds, 2) : "-"});
  }
  t.print(out);
  for (const WebPageRow& r : d.webPages) {
    // A reason is printed whenever there is one, also for a page that was made, and under the full
    // table path so that equal file names stay distinct.
    if (!r.why.empty()) out << "  " << r.table << ": " << r.why << "\n";
  }
}

}  // namespace

void writeReport(std::ostream& out, const ReportData& d) {
  out << "canopyps benchmark report, " << d.date << "\n\n";
  for (const std::string& line : d.machine) out << "  " << line << "\n";
  out << "\n";
  canopies(out, d);
  wholeDays(out, d);
  // Must follow wholeDays, because its heading speaks of "the whole days above".
  scaling(out, d);
  firstHit(out, d);
  costByFacets(out, d);
  costByLattice(out, d);
  directHour(out, d);
  exampleDay(out, d);
  scatteredRays(out, d);
  webPages(out, d);
  out << "\nThe bench took " << Table::fixed(d.minutes, 1) << " minutes.\n";
}
