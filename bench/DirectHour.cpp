/*
 * Runs the same black-canopy hour through two separate programs and records how long each took and
 * how much light each booked. The input files are written first, then the two processes run one
 * after the other, and each exit status is checked before that process's output is read. Every
 * early return leaves ran false with the reason in why. Without Embree the row carries just the
 * canopy name, the spacing and the ray count.
 */
#include "bench/DirectHour.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/settings/ExactNumber.h"
#include "bench/BenchDay.h"
#include "bench/Lattice.h"
#include "bench/Subprocess.h"

namespace {

using Clock = std::chrono::steady_clock;

// The canopy with its transmittance and reflectance columns (14 and 15 of
// layout 2, percent) set to 0.
bool writeBlackCanopy(const std::string& from, const std::string& to) {
  // A file that cannot be opened never reaches end of file, so the final eof test reports a
  // missing input as a failure as well as a broken read.
  std::ifstream in(from);
  std::ofstream out(to);
  std::string line, word;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    while (words >> word) fields.push_back(word);
    // Columns count from 1 and fields from 0, so columns 14 and 15 are fields 13 and 14. A line
    // without exactly 16 words, such as a header, keeps its words, though runs of blanks shrink to
    // one space.
    if (fields.size() == 16) fields[13] = fields[14] = "0";
    for (std::size_t k = 0; k < fields.size(); ++k) out << (k ? " " : "") << fields[k];
    out << "\n";
  }
  return in.eof() && static_cast<bool>(out);
}

// Returns wall-clock seconds around the whole call and hands the exit status back through the
// reference, so a failed run yields a time too; the caller must test status before using it.
double timed(const std::vector<std::string>& args, const std::string& stdoutPath, int& status) {
  const Clock::time_point start = Clock::now();
  status = runProgram(args, stdoutPath);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string firstLineOf(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

DirectHourRow measureDirectHour(const BenchCanopy& c, const SunHour& sun, double nd, double hour,
                                const std::string& folder) {
  DirectHourRow row;
  row.canopy = c.name;
  row.nd = nd;
  row.rays = latticeOrigins(c.box, nd).size();
#ifndef CANOPYPS_HAVE_EMBREE
  row.why = "Embree 3 not found";
  return row;
#else
  const std::string canopy = folder + "/black_" + c.name + ".txt";
  const std::string weather = folder + "/direct_hour.weather";
  if (!writeBlackCanopy(c.canopyPath, canopy)) {
    row.why = "could not write " + canopy;
    return row;
  }
  {
    // The enclosing braces close the stream, which puts the line on disk before the program opens
    // the file.
    std::ofstream w(weather);
    w << "1 " << kBenchDay << " " << exactNumber(hour) << " 25 60 " << exactNumber(sun.directPPFD) << " 0\n";
  }
  const CanopyBox& b = c.box;
  // Flux of one ray: light per m2 times the lattice cell in cm2, with 1e-4 turning cm2 into m2. At
  // nd 0.5 and 1000 umol m-2 s-1 this gives 1000 x 0.25 x 1e-4 = 0.025 umol s-1.
  const double flux = sun.directPPFD * nd * nd * 1e-4;
  const std::string table = folder + "/direct_hour_" + c.name + ".txt";
  const std::string embreeTable = folder + "/direct_hour_embree_" + c.name + ".txt";

  // The program: one hour, black facets (layout 2 with Kt = Kr = 0), the
  // weather file's light, no leaf-model switch.
  int status = 0;
  row.canopypsSeconds =
      timed({CANOPYPS_BIN, std::to_string(kBenchDay), exactNumber(hour), exactNumber(b.min_x), exactNumber(b.max_x),
             exactNumber(b.min_y), exactNumber(b.max_y), exactNumber(b.min_z), exactNumber(b.max_z), exactNumber(nd),
             canopy, table, "0", "0", "2", "0", exactNumber(hour), exactNumber(hour), "1", "1", kBenchParameterFile,
             "0", "0", "1", weather, "0", "0", "0", "0"},
            folder + "/direct_hour_console.txt", status);
  if (status != 0) {
    row.why = "canopyps failed (status " + std::to_string(status) + ")";
    return row;
  }
  const std::string stages = folder + "/direct_hour_embree_stages.txt";
  // The shell is there to send standard error to the stages file. The word after the script
  // becomes $0, the program to start, and the remaining words become $@, its arguments, passed on
  // unsplit. The shell's own start is part of the time.
  row.embreeSeconds = timed({"/bin/sh", "-c",
                             std::string("\"$0\" \"$@\" 2> ") + stages, CANOPYPS_EMBREE_HOUR_BIN, canopy,
                             exactNumber(b.min_x), exactNumber(b.max_x), exactNumber(b.min_y), exactNumber(b.max_y),
                             exactNumber(b.min_z), exactNumber(b.max_z), exactNumber(nd), exactNumber(sun.direction.x),
                             exactNumber(sun.direction.y), exactNumber(sun.direction.z), exactNumber(flux),
                             embreeTable},
                            "", status);
  if (status != 0) {
    row.why = "the Embree process failed (status " + std::to_string(status) + ")";
    return row;
  }
  row.embreeStages = firstLineOf(stages);

  // The light both booked: the program's from its table (PPFD of the hour,
  // one decimal, times facetS), the Embree process's as it adds it up.
  std::ifstream in(table);
  std::string line;
  // Drops the heading line so that the loop sees facet rows alone.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream f(line);
    double v[18];
    for (double& x : v) f >> x;
    // Zero-based columns: 17 is the PPFD and 16 the facet area in cm2. A facet of 2 cm2 at 500.0
    // adds 500 x 2 x 1e-4 = 0.1 umol s-1.
    row.canopypsAbsorbed += v[17] * v[16] * 1e-4;
  }
  const std::size_t at = row.embreeStages.find("absorbed ");
  // The 9 skips the length of "absorbed " including its blank, and atof stops after the number.
  // When the word is absent the figure stays 0 and the row still counts as run.
  if (at != std::string::npos) row.embreeAbsorbed = std::atof(row.embreeStages.c_str() + at + 9);
  row.ran = true;
  return row;
#endif
}
