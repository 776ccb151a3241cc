#pragma once
// The viewer's outputs on disk: every file written whole or not at all, no
// output over the table it was made from, and the folders they go into.

#include <ostream>
#include <string>

namespace viewer {

// Written to a temporary file beside it and renamed into place (a device or
// a pipe is written as it is); its name goes to `err`. Throws ViewerError
// (bad input) when it cannot be written.
void writeFile(const std::string& path, const std::string& content, std::ostream& err);

// Throws ViewerError (usage) when `output` is the file `input` (or a link to it).
void requireOtherThanInput(const std::string& output, const std::string& input);

// Creates the folder (empty: the current one) and returns it with a '/' at
// the end; throws ViewerError (bad input) when it cannot be made.
std::string makeFolder(const std::string& folder);

}  // namespace viewer
