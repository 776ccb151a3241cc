#pragma once
// The season table: the daily canopy totals of every run of a season's
// folder, one row per day and scenario (season.csv), from each run's daily
// totals file. A run whose file is not there, or whose log ends in an
// error, keeps its row, with its status and NA: it is reported, never left
// out in silence.

#include <string>
#include <vector>

#include "shared/Log.h"

struct CollectedRun {
  std::string id;
  int day = 0;
  std::string scenario;
  std::string status;               // "ok", "missing" or "failed"
  std::string reason;               // why not ok
  std::vector<std::string> values;  // first_hour .. net_A_mol_m2_d as the daily file has them
};

// The status and values of every run listed in `folder` (ending in '/').
// Throws RunFailure (status 2) when the list cannot be read.
std::vector<CollectedRun> collectRuns(const std::string& folder);

// Writes "<folder>season.csv" (complete or not at all), says on standard
// output where it is, and names each run missing or failed on standard
// error. Returns how many runs are not ok.
int writeSeasonTable(const std::string& folder, Log& log);

// "<folder>season.csv".
std::string seasonTablePath(const std::string& folder);
