#pragma once
// Tick marks at round values (steps of 1, 2 or 5 times a power of ten) for
// axes and colour bars, and their labels.

#include <string>
#include <vector>

namespace viewer {

// A round step that cuts [lo, hi] into about `target` parts.
double niceStep(double lo, double hi, int target);

// The multiples of niceStep(lo, hi, target) inside [lo, hi], ends included.
std::vector<double> niceTicks(double lo, double hi, int target);

// A tick value with as many decimals as its step needs ("0.5", "20", "-1.25").
std::string tickLabel(double value, double step);

}  // namespace viewer
