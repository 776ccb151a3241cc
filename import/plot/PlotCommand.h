#pragma once
// `canopyps-import plot`: plants set out in rows as one repeating tile of a
// canopy, with its plant file, its box and a report of the plants.

#include <ostream>
#include <string>
#include <vector>

namespace canopyimport {

// Runs the command on the words after "plot"; returns the exit status.
int runPlotImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace canopyimport
