#pragma once
// The season table: the daily canopy totals of every run of a season's
// folder, one row per day and scenario (season.csv), from each run's daily
// totals file. A run that is not finished (FinishedRun.h: missing, failed
// or stale) keeps its row, with its status and NA: it is reported, with
// what Slurm says of it, never left out in silence; and the one command
// that runs only those again is printed.

#include <string>
#include <vector>

#include "app/seasons/FinishedRun.h"
#include "shared/Log.h"

// The status and values of every run listed in `folder` (ending in '/').
// Throws RunFailure (status 2) when the list cannot be read.
std::vector<CollectedRun> collectRuns(const std::string& folder);

// Writes "<folder>season.csv" (complete or not at all), says on standard
// output where it is, names each run not finished on standard error, and
// then prints how to run only those again (`runFile`: the season's run
// file, when its run asks). Returns how many runs are not ok.
int writeSeasonTable(const std::string& folder, Log& log, const std::string& runFile = "");

// "<folder>season.csv".
std::string seasonTablePath(const std::string& folder);
