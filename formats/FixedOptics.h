#pragma once
// The leaf numbers of a canopy file that mark non-leaf organs and the
// ground, and the optics the model gives them whatever the file's columns
// say: 0, -3 and -10 (Kt 0, Kr 0.075), -20 (0, 0), -30 (0, 0.9) and -2
// (0, 0.8). The importer writes them as such, so that a file reads as the
// run will see it.

#include <optional>

namespace formats {

struct FixedOptics {
  double Kt = 0;  // transmittance, fraction
  double Kr = 0;  // reflectance, fraction
};

// The fixed optics of `leaf`; empty for every other leaf number.
std::optional<FixedOptics> fixedOpticsOf(int leaf);

}  // namespace formats
