#pragma once
// Every random draw of the model: the platform's unseeded rand(), turned into
// a number in [-1, 1] in single precision. The order of draws is part of the
// results, so every caller draws in a fixed order.

#include <cstdlib>

#include "geometry/Constants.h"

// float on purpose: the results depend on the single-precision steps.
inline double randomSigned() {
  float r = static_cast<float>(std::rand()) * invRAND_MAX;
  r = r * 2.0f - 1.0f;
  return static_cast<double>(r);
}
