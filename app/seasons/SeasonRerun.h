#pragma once
// How to run only the runs of a season that are not finished, in one
// command, as collect prints it: the lines of the job list they hold, for
// GNU parallel (sed -n '3p;7p' jobs.txt | parallel) and for Slurm (sbatch
// --array=3,7 slurm.sh, which overrides the script's own array); or, for a
// season run here or runs that no line of the job list holds, the run file
// again, which runs only what is not finished.

#include <map>
#include <string>
#include <vector>

#include "app/seasons/FinishedRun.h"
#include "app/seasons/SlurmTasks.h"

// The advice, lines ending in '\n'; empty when every run is ok. `runFile`:
// the season's run file when a run of it asks, else empty. Runs whose
// Slurm task is still pending or running are named apart: submitting them
// again would run them twice.
std::string rerunAdvice(const std::string& folder, const std::vector<CollectedRun>& runs,
                        const std::map<std::string, SlurmTask>& tasks, const std::string& runFile);
