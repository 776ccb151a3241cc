#pragma once
// The whole of canopyps-import behind its command line: picks the
// subcommand (mesh, weather) and gives it the remaining words. Kept apart
// from main() so that tests can run it in-process.

#include <ostream>
#include <string>
#include <vector>

namespace canopyimport {

// Runs the words after the program name; returns the exit status (0 done,
// 1 command line refused, 2 bad input or an output that cannot be written).
int runImportProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The --help text of the program.
std::string importUsage();

}  // namespace canopyimport
