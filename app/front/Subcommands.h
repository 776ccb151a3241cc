#pragma once
// The program's commands on run files, beside its positional command line:
//   canopyps run [--print-positional | --plan DIR] [--fresh | --only LIST] FILE.toml
//   canopyps init [--example small|soybean] FILE.toml
//   canopyps collect DIR
//   canopyps curves --parameters FILE [options]     (app/leaf/CurvesCommand.h)
//   canopyps fit aci|light|stomata DATA [options]   (app/leaf/FitCommand.h)
// A run file's single run goes through the same settings and run as its
// positional command; a season runs as processes on this machine, or is
// written out as a job list for GNU parallel and Slurm.

#include "shared/Log.h"

// The first argument names one of the commands.
bool isSubcommand(int argc, char** argv);

// Carries the command out; returns the exit status (0 done, 1 refused, 2 a
// file failed or a season's run is missing or failed).
int runSubcommand(int argc, char** argv, Log& log);
