#pragma once
// The files a run reads and writes, in one list each for the checks made
// before anything is read or traced: no output may replace an input or
// another output, and each output must be writable. Each file has the name
// its messages give it.

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"

struct RunPath {
  std::string path;
  std::string name;  // in "is also ..." messages: "the budget file (--budget)"
  std::string kind;  // in "cannot open the ... file" messages: "budget"
  // The run record is written only beside a table that is a file of its
  // own (not a link, a device or a pipe): this names that table.
  std::string besideTable;
};

// In the order: the curves file; the failure file; then, of a facet run,
// the table and its record, the budget, the spread, the long table, the
// totals and the daily totals, the leaves, the plants (each with its daily
// file) and the profile: each when the settings name it.
std::vector<RunPath> outputPaths(const RunSettings& settings);

// The inputs the run reads, named as in the messages: the canopy model file,
// the parameter file and, when they are used, the weather data file and the
// plant file (`plantFile`, plantFileOf's); and the run file the settings
// came from.
std::vector<RunPath> inputPaths(const RunSettings& settings, const std::string& plantFile);
