#pragma once
// The whole run: command line, inputs, tracing, leaf model and tables.
// Returns the process exit status.

int runCanopyps(int argc, char** argv);
