#pragma once
// The shortest text that reads back (strtod, atof) as exactly the same
// double: for the run record, the positional command a run file stands for,
// and the CSV outputs, so that nothing a run writes loses a bit.

#include <string>

std::string exactNumber(double value);
