#pragma once
// The list of a season's runs in its folder, runs.csv: one row per run (id,
// day, scenario, its input files and its identity), written before any run
// starts, so that collecting the season knows every run it should find, the
// ones that never ran or failed among them, and which outputs are of the
// run planned now.

#include <string>
#include <vector>

#include "app/seasons/SeasonRuns.h"

struct ListedRun {
  std::string id;
  int day = 0;
  std::string scenario;
  std::string identity;  // empty in a list written before runs had one
};

// "<folder>runs.csv".
std::string manifestPath(const std::string& folder);

// Writes the list, complete or not at all. Throws RunFailure (status 2).
void writeManifest(const std::string& folder, const std::vector<PlannedRun>& runs);

// Reads it back (also a list without the identity column, as earlier
// versions wrote it). Throws RunFailure (status 2) naming the file, and the line
// when one is not a row of the list.
std::vector<ListedRun> readManifest(const std::string& folder);
