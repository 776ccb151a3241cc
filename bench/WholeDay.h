#pragma once
// Whole-day runs of the benchmark canopies, each in a process of its own
// (canopyps_wholerun, see WholeRun.h), and the check that its table is the
// program's table byte for byte.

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

// Runs the day with about raysPerSide x raysPerSide rays per lattice; its
// files (table, figures, console) go to `folder`.
WholeDayRow runWholeDay(const BenchCanopy& canopy, int raysPerSide, const std::string& folder);

// Runs canopyps itself on the same arguments and compares the tables: a
// line for the report.
std::string compareWithProgram(const BenchCanopy& canopy, const WholeDayRow& run, const std::string& folder);
