#pragma once
// The fields of a line of delimited text (CSV, or semicolon- or
// tab-separated), split one way for every table a user brings: the weather
// import's exports and the leaf commands' measured data.

#include <string>
#include <vector>

namespace formats {

// The fields of `line` between `separator`s, each with the characters of
// `blanks` taken off both ends. A field in double quotes may hold the
// separator; "" inside quotes is one quote.
std::vector<std::string> quotedFields(const std::string& line, char separator, const char* blanks);

}  // namespace formats
