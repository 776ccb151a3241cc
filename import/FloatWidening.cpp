#include "import/FloatWidening.h"

#include <charconv>
#include <cmath>

namespace canopyimport {

double widenFloat(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, f);
  double wide = static_cast<double>(f);
  // Cannot fail for a finite float in a buffer this large; the plain
  // widening stays as the answer if it ever did.
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, wide);
  return wide;
}

}  // namespace canopyimport
