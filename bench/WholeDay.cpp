/*
 * Runs whole days of the model in child processes and judges their result tables by comparing
 * them. runWholeDay() builds the argument list, starts the timed run and reads its figures back
 * from a file of name and value pairs. runScaling() repeats that over the thread counts and holds
 * the tables against the first run's, while compareWithProgram() reruns a finished day with the
 * program itself. Runs of one canopy sharing a folder need distinct tags, or a later run removes
 * the earlier table.
 */
#include "bench/WholeDay.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "bench/BenchDay.h"
#include "bench/Lattice.h"
#include "bench/Subprocess.h"
#include "bench/Table.h"

namespace {

// 17 significant digits let a double survive the trip through text, so the child process can work
// with exactly the same box and spacing.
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

WholeDayRow runWholeDay(const BenchCanopy& canopy, int raysPerSide, const std::string& folder,
                        const std::vector<std::string>& options, const std::string& tag, double nd) {
  WholeDayRow row;
  row.canopy = canopy.name;
  row.nd = nd > 0 ? nd : latticeSpacing(canopy.box, raysPerSide);
  const std::string name = canopy.name + tag;
  row.table = folder + "/table_" + name + ".txt";
  const std::string figures = folder + "/figures_" + name + ".txt";
  // No earlier run's files may pass for this run's.
  std::remove(row.table.c_str());
  std::remove(figures.c_str());
  std::vector<std::string> args = wholeDayArguments(CANOPYPS_WHOLERUN_BIN, canopy, row.nd, row.table);
  // The figures path goes in right after the program name, which shifts the usual arguments by
  // one; the options stay last.
  args.insert(args.begin() + 1, figures);
  args.insert(args.end(), options.begin(), options.end());
  // The leaf model prints its diagnostics whatever `silence` says: keep them
  // out of the report.
  const int status = runProgram(args, folder + "/console_" + name + ".txt");
  std::ifstream in(figures);
  std::string key;
  double value = 0;
  while (in >> key >> value) row.f[key] = value;
  // A zero status alone is not enough: wallSeconds must have been read too, because runScaling()
  // fetches it with at(), which throws when the key is missing.
  row.ok = (status == 0) && row.f.count("wallSeconds") != 0;
  return row;
}

TableComparison compareTables(const std::string& pathA, const std::string& pathB) {
  TableComparison result;
  std::ifstream a(pathA, std::ios::binary), b(pathB, std::ios::binary);
  if (!a || !b) {
    result.text = "cannot read " + (!a ? pathA : pathB);
    return result;
  }
  std::string lineA, lineB;
  unsigned long long line = 0, bytes = 0;
  for (;;) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    ++line;
    if (moreA != moreB || lineA != lineB) {
      result.text = "DIFFERENT from line " + std::to_string(line);
      return result;
    }
    // getline strips the newline, so it is added back: lines of 10 and 12 characters count as 24
    // bytes.
    bytes += lineA.size() + 1;
  }
  result.identical = true;
  result.text = "byte-identical (" + Table::count(bytes) + " bytes, " + Table::count(line) + " lines)";
  return result;
}

std::string compareWithProgram(const BenchCanopy& canopy, const WholeDayRow& run, const std::string& folder) {
  const std::string table = folder + "/table_" + canopy.name + "_canopyps.txt";
  std::remove(table.c_str());
  // Passing run.nd rather than working the spacing out again keeps both programs on the same
  // lattice, even when the run was given its own `nd`.
  const int status = runProgram(wholeDayArguments(CANOPYPS_BIN, canopy, run.nd, table),
                                folder + "/console_" + canopy.name + "_canopyps.txt");
  if (status != 0) return "canopyps failed with status " + std::to_string(status);
  return compareTables(run.table, table).text;
}

std::vector<ScalingRow> runScaling(const BenchCanopy& canopy, int raysPerSide, const std::string& folder,
                                   std::ostream& progress) {
  std::vector<ScalingRow> rows;
  for (int threads : kScalingThreads) {
    ScalingRow row;
    row.threadsAsked = threads;
    // 8 threads give the tag _stream_t8, and 0 gives _stream_tall.
    const std::string tag = "_stream_t" + (threads == 0 ? std::string("all") : std::to_string(threads));
    progress << "bench: whole day in stream mode, " << canopy.name << " canopy, --threads " << threads << " ..."
             << std::endl;
    row.run = runWholeDay(canopy, raysPerSide, folder,
                          {"--random", "stream", "--seed", std::to_string(kScalingSeed), "--threads",
                           std::to_string(threads)},
                          tag);
    if (!row.run.ok) {
      progress << "bench:   FAILED, see " << folder << "/console_" << canopy.name << tag << ".txt" << std::endl;
    } else {
      progress << "bench:   " << Table::fixed(row.run.f.at("wallSeconds"), 1) << " s" << std::endl;
    }
    // Only the first row can be the reference. If it failed, no later row is compared, even when
    // an earlier one succeeded, so the 1-thread entry must stay first in kScalingThreads.
    if (row.run.ok && !rows.empty() && rows.front().run.ok) {
      row.sameAsOne = compareTables(rows.front().run.table, row.run.table);
    } else if (rows.empty() && row.run.ok) {
      row.sameAsOne = {true, "the reference"};
    } else {
      row.sameAsOne = {false, "not compared"};
    }
    rows.push_back(row);
  }
  return rows;
}
