#pragma once
// `canopyps-import mesh`: reads a plant mesh and writes it as a canopy model
// file, printing its extent and a box for the model. Kept apart from main()
// so that tests can run it in-process.

#include <ostream>
#include <string>
#include <vector>

namespace canopyimport {

// Runs the words after "mesh". The summary goes to `out`, warnings and the
// error to `err` (one line each, "canopyps-import: ..."). Returns the exit
// status: 0 done, 1 command line refused, 2 an input that cannot be used or
// an output that cannot be written; then no output file is left behind.
int runMeshImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace canopyimport
