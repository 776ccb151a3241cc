#pragma once
// Every random draw of the model: the sequence of the platform's unseeded
// rand(), turned into a number in [-1, 1] in single precision. The order of
// draws is part of the results, so every caller draws in a fixed order.

#include "geometry/Constants.h"
#include "geometry/RandomSequence.h"

// The model's one sequence. Constant-initialised to the never-seeded state,
// so a run draws exactly what rand() would have given it; the program never
// reseeds it.
inline RandomSequence modelRandom;

// Restarts the model's sequence as srand(seed) restarts rand(); for tests
// that replay known sequences.
inline void seedRandom(unsigned seed) { modelRandom.seed(seed); }

// The next raw draw, 0 to 2^31 - 1, as rand() would return it.
inline int randomInt() { return modelRandom.next(); }

// float on purpose: the results depend on the single-precision steps.
inline double randomSigned() {
  float r = static_cast<float>(randomInt()) * invRAND_MAX;
  r = r * 2.0f - 1.0f;
  return static_cast<double>(r);
}
