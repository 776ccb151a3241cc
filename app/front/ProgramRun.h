#pragma once
// The program's run of settings, whether they came from the positional
// command line or from a run file: the progress line, the model, and every
// failure turned into its one message and exit status.

#include <string>
#include <system_error>

#include "app/settings/CommandLine.h"
#include "shared/Log.h"

// Runs the settings; returns the exit status. `log` speaks for the program
// (errors, the final flush); the run itself speaks through a log that
// honours `silence`.
int runSettings(const RunSettings& settings, Log& log);

// Parses the positional command line and runs it (or prints the help).
int runCommandLine(int argc, char** argv, Log& log);

// Prints the failure's message as the program's one error line, and writes
// it to `failureFile` when one is named (--failure); returns its status.
int reportFailure(Log& log, const char* message, int status, const std::string& failureFile = "");

// The message of a run whose tracing threads could not be started (a memory
// or process limit); `threads` as asked, 0 when not known.
std::string threadsFailure(int threads, const std::system_error& error);
