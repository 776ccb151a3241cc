#pragma once
// The shortest text that reads back (strtod, atof) as exactly the same
// double: for the run record, the positional command a run file stands for,
// and the CSV outputs, so that nothing a run writes loses a bit.

#include <string>
#include <vector>

std::string exactNumber(double value);

// Several numbers so, one space between each two.
std::string exactNumbers(const std::vector<double>& values);

// A number as the CSV tables write it: digits that read back exactly, "NA"
// where it is not finite.
std::string csvNumber(double value);
