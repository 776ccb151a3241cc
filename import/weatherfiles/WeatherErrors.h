#pragma once
// The form of the weather import's errors: the importer's ImportError with
// one line that names the file, and the line at fault when there is one.

#include <string>

#include "import/common/ImportError.h"
#include "shared/VisibleText.h"

namespace canopyimport {

// Text from a file as a message shows it: in single quotes, control bytes
// as escapes (the message stays one line), cut after 40 characters.
inline std::string shownText(const std::string& text) {
  const std::size_t kLongest = 40;
  return "'" + visibleText(text.substr(0, kLongest)) + (text.size() > kLongest ? "...'" : "'");
}

// A command-line mistake (exit 1).
inline ImportError weatherUsageError(const std::string& message) { return ImportError(kExitUsage, message); }

// A fault of an input or output file (exit 2): "FILE: message", or
// "FILE:LINE: message" when a line is at fault (line > 0).
inline ImportError weatherFileError(const std::string& file, long line, const std::string& message) {
  const std::string where = line > 0 ? file + ":" + std::to_string(line) : file;
  return ImportError(kExitBadInput, where + ": " + message);
}

}  // namespace canopyimport
