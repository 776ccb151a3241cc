#pragma once
// Runs another program and waits for it: the bench starts each whole-day run
// in a process of its own, and the canopy generator.

#include <string>
#include <vector>

// Runs args[0] with the arguments args[1..], its standard output sent to
// `stdoutPath` ("" keeps the bench's own). Returns the exit status, or -1
// when the program could not be started or did not end normally.
int runProgram(const std::vector<std::string>& args, const std::string& stdoutPath);
