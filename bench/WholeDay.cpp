#include "bench/WholeDay.h"

#include <fstream>
#include <sstream>

#include "bench/BenchDay.h"
#include "bench/Lattice.h"
#include "bench/Subprocess.h"
#include "bench/Table.h"

namespace {

std::string exact(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

}  // namespace

std::vector<std::string> wholeDayArguments(const std::string& program, const BenchCanopy& c, double nd,
                                           const std::string& table) {
  const CanopyBox& b = c.box;
  // Switches: N profile by day, Kn profile, no weather file, energy balance,
  // thermal model, stomata model, facet run.
  return {program, std::to_string(kBenchDay), "12", exact(b.min_x), exact(b.max_x), exact(b.min_y), exact(b.max_y),
          exact(b.min_z), exact(b.max_z), exact(nd), c.canopyPath, table, "0", "0", "2", "1",
          exact(kBenchStartHour), exact(kBenchEndHour), "1", "1", kBenchParameterFile, "1", "1", "0", "none", "1",
          "1", "1", "0"};
}

WholeDayRow runWholeDay(const BenchCanopy& canopy, int raysPerSide, const std::string& folder) {
  WholeDayRow row;
  row.canopy = canopy.name;
  row.nd = latticeSpacing(canopy.box, raysPerSide);
  row.table = folder + "/table_" + canopy.name + ".txt";
  const std::string figures = folder + "/figures_" + canopy.name + ".txt";
  std::vector<std::string> args = wholeDayArguments(CANOPYPS_WHOLERUN_BIN, canopy, row.nd, row.table);
  args.insert(args.begin() + 1, figures);
  // The leaf model prints its diagnostics whatever `silence` says: keep them
  // out of the report.
  const int status = runProgram(args, folder + "/console_" + canopy.name + ".txt");
  std::ifstream in(figures);
  std::string key;
  double value = 0;
  while (in >> key >> value) row.f[key] = value;
  row.ok = (status == 0) && row.f.count("wallSeconds") != 0;
  return row;
}

std::string compareWithProgram(const BenchCanopy& canopy, const WholeDayRow& run, const std::string& folder) {
  const std::string table = folder + "/table_" + canopy.name + "_canopyps.txt";
  const int status = runProgram(wholeDayArguments(CANOPYPS_BIN, canopy, run.nd, table),
                                folder + "/console_" + canopy.name + "_canopyps.txt");
  if (status != 0) return "canopyps failed with status " + std::to_string(status);
  std::ifstream a(run.table, std::ios::binary), b(table, std::ios::binary);
  std::string lineA, lineB;
  unsigned long long line = 0, bytes = 0;
  for (;;) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    ++line;
    if (moreA != moreB || lineA != lineB) return "DIFFERENT from line " + std::to_string(line);
    bytes += lineA.size() + 1;
  }
  return "byte-identical (" + Table::count(bytes) + " bytes, " + Table::count(line) + " lines)";
}
