#pragma once
// A season as a job list instead of runs on this machine: in the plan's
// folder, jobs.txt holds one sh command line per run (the program's
// positional command with absolute paths, its console to the run's log) for
// GNU parallel, and slurm.sh is a Slurm job array whose task N runs line N.
// `canopyps collect` then builds the season table from what they wrote.

#include <string>
#include <vector>

#include "app/seasons/SeasonRuns.h"

// "<folder>jobs.txt" and "<folder>slurm.sh".
std::string jobListPath(const std::string& folder);
std::string slurmScriptPath(const std::string& folder);

// The line of one run in the job list.
std::string jobLine(const std::string& program, const PlannedRun& run);

// The id of the run a job line runs, from the log it writes
// ("... > '/DIR/<id>.log' 2>&1"); empty for a line of no run.
std::string runOfJobLine(const std::string& line);

// The id of each line's run in "<folder>jobs.txt", line 1 first; empty when
// there is no job list.
std::vector<std::string> jobListRuns(const std::string& folder);

// Refuses (RunFailure, status 1) a run whose words, log, program or folder
// hold a line break: the season's list, its job list and its Slurm script
// hold one run a line. Called before any of them is written.
void requireOneLineWords(const std::string& folder, const std::string& program, const std::vector<PlannedRun>& runs);

// Writes both files, each complete or not at all. `threads`: the tracing
// threads of each run, the CPUs a Slurm task asks for (0: every core, a
// node of its own). Throws RunFailure (status 2).
void writeSeasonPlan(const std::string& folder, const std::string& program, const std::vector<PlannedRun>& runs,
                     int threads);
