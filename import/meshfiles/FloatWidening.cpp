/*
 * Round-trips a float through seven-digit decimal text to get its double; infinities and NaN skip
 * the text.
 */
#include "import/meshfiles/FloatWidening.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace canopyimport {

double widenFloat(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char text[48];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(f));
  return std::strtod(text, nullptr);
}

}  // namespace canopyimport
