#pragma once
// Reads a whole input text file into lines for the weather readers, so that
// every later fault can name its line: Windows line ends and a UTF-8 byte
// order mark (both common in exported tables) are dropped.

#include <string>
#include <vector>

namespace canopyimport {

// The lines of `path` (line k + 1 of the file is entry k). Throws an
// ImportError (exit 2) that names the file when it cannot be opened, is a
// folder, or cannot be read to its end; `what` names the kind of file in the
// message ("weather").
std::vector<std::string> readTextLines(const std::string& path, const std::string& what);

}  // namespace canopyimport
