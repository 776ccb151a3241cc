#pragma once
// The pieces of a line of comma-separated (or semicolon- or tab-separated)
// text, and the numbers in them, as the weather readers need them.

#include <string>
#include <vector>

namespace canopyimport {

// The fields of `line` between `separator`s. A field in double quotes may
// hold the separator; "" inside quotes is one quote. Fields are trimmed of
// blanks and their quotes.
std::vector<std::string> splitFields(const std::string& line, char separator);

// Reads `text`, blanks around it allowed, as one finite number and nothing
// else.
bool parseNumber(const std::string& text, double& value);

// Whether `text` is a usual mark of a missing value in exported tables: empty,
// "NA", "N/A", "NaN", "null", "-", "---" (any case).
bool isMissingMark(const std::string& text);

}  // namespace canopyimport
