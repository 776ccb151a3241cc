#include "viewer/drawing/Ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace viewer {

double niceStep(double lo, double hi, int target) {
  const double span = hi - lo;
  if (!(span > 0) || target < 1) return 1;
  const double raw = span / target;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  const double factor = norm < 1.5 ? 1 : norm < 3 ? 2 : norm < 7 ? 5 : 10;
  return factor * magnitude;
}

std::vector<double> niceTicks(double lo, double hi, int target) {
  std::vector<double> ticks;
  if (!(hi > lo)) return ticks;
  const double step = niceStep(lo, hi, target);
  // Ticks are whole multiples of the step, so that rounding does not pile up
  // along the axis; the slack lets an end that is itself a multiple count.
  const double slack = 1e-9 * step;
  for (double k = std::ceil((lo - slack) / step); k * step <= hi + slack; k += 1) ticks.push_back(k * step);
  return ticks;
}

std::string tickLabel(double value, double step) {
  const int decimals = step > 0 ? std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9))) : 0;
  if (std::fabs(value) < 0.5 * step) value = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace viewer
