#pragma once
// The whole of canopyps-view behind its command line: reads the table, writes
// the pictures and tables, prints the totals. Kept apart from main() so that
// tests can run it in-process.

#include <ostream>
#include <string>
#include <vector>

namespace viewer {

// Runs the command given by `args` (the words after the program name). Data
// goes to `out`, the names of written files, warnings and errors to `err`.
// Returns the exit status: 0 done, 1 command line refused, 2 bad input or a
// file that could not be written.
int runViewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace viewer
