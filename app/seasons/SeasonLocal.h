#pragma once
// A season run on this machine: every planned run as a process of its own
// (the program started again with the run's positional command), so many
// at once, each with its console in its log.

#include <vector>

#include "app/seasons/SeasonProgress.h"
#include "app/seasons/SeasonRuns.h"

// Runs them all, at most `jobs` at once (0: as many as the cores allow for
// `threads` tracing threads a run); returns how many ended with an exit
// status other than 0. Signals that end the season are passed on to the
// runs still going; `again` names the command that goes on with the runs
// not finished, which the season says when a signal ends it.
int runSeasonLocally(const std::vector<PlannedRun>& runs, int jobs, int threads, SeasonProgress& progress,
                     const std::string& again);

// The runs at once for `jobs` as a run file gives it.
int seasonJobs(int jobs, int threads);
