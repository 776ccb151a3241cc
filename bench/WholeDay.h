#pragma once
// Whole-day runs of the benchmark canopies, each in a process of its own
// (canopyps_wholerun, see WholeRun.h), the check that its table is the
// program's table byte for byte, and the whole days of stream mode on a
// growing number of threads.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "bench/CanopySet.h"

struct WholeDayRow {
  std::string canopy;
  bool ok = false;
  double nd = 0;                    // lattice spacing, cm
  std::string table;                // the result table it wrote
  std::map<std::string, double> f;  // the figures of WholeRunFigures, by name
};

// The program's 28 arguments for a whole day on the canopy: computed
// climate, layout 2, silent, every leaf-model switch on.
std::vector<std::string> wholeDayArguments(const std::string& program, const BenchCanopy& canopy, double nd,
                                           const std::string& table);

// Runs the day with about raysPerSide x raysPerSide rays per lattice, with
// the program's `options` after the 28 positions; its files (table, figures,
// console) go to `folder`, named after the canopy and `tag`.
// An `nd` above 0 is the spacing itself instead.
WholeDayRow runWholeDay(const BenchCanopy& canopy, int raysPerSide, const std::string& folder,
                        const std::vector<std::string>& options = {}, const std::string& tag = "", double nd = 0);

// Two tables compared line by line.
struct TableComparison {
  bool identical = false;
  std::string text;  // "byte-identical (N bytes, M lines)", "DIFFERENT from line K" or why they could not be read
};
TableComparison compareTables(const std::string& a, const std::string& b);

// Runs canopyps itself on the same arguments and compares the tables: a
// line for the report.
std::string compareWithProgram(const BenchCanopy& canopy, const WholeDayRow& run, const std::string& folder);

// The whole day in stream mode (--random stream --seed kScalingSeed) on a
// number of tracing threads; 0 is --threads 0, every core.
constexpr unsigned kScalingSeed = 1;
const std::vector<int> kScalingThreads = {1, 2, 4, 8, 0};

struct ScalingRow {
  int threadsAsked = 1;        // --threads as given (0: every core)
  WholeDayRow run;             // its figures; f["tracingThreads"] the threads it traced on
  TableComparison sameAsOne;   // its table against the 1-thread run's
};

// One row per entry of kScalingThreads, the first (1 thread) the reference
// of the others' tables; `progress` gets a line per run.
std::vector<ScalingRow> runScaling(const BenchCanopy& canopy, int raysPerSide, const std::string& folder,
                                   std::ostream& progress);
