#pragma once
// The little CSV the season files need: a field quoted when it must be
// (RFC 4180: a comma, a double quote or a line end in it), and one line
// split back into its fields.

#include <string>
#include <vector>

std::string csvField(const std::string& text);

// The fields of one line (without its line end); a trailing carriage
// return is dropped.
std::vector<std::string> csvFields(const std::string& line);
