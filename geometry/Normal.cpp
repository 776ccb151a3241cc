/*
 * Scales a normal to unit length; its components must not all be zero.
 */
#include "geometry/Normal.h"

#include <cmath>

void Normal::normalize() {
  double len = std::sqrt(x * x + y * y + z * z);
  x /= len;
  y /= len;
  z /= len;
}
