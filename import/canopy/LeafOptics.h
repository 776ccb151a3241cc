#pragma once
// The optics written per facet: transmittance and reflectance (fractions)
// and leaf nitrogen per area, the defaults when nothing else gives them, and
// the fixed optics the model gives its non-leaf numbers.

#include <optional>

namespace canopyimport {

struct LeafOptics {
  double Kt = 0;      // transmittance, fraction
  double Kr = 0;      // reflectance, fraction
  double NpArea = 0;  // leaf nitrogen per area, g m-2 (carried through to the result table)
};

// A green leaf in the photosynthetic band, as the bundled examples have it:
// 5 % transmitted, 10 % reflected; nitrogen unknown (0).
inline constexpr LeafOptics kDefaultLeafOptics{0.05, 0.10, 0.0};

// The optics the model's canopy reader sets for leaf numbers 0, -3 and -10
// (Kt 0, Kr 0.075), -20 (0, 0), -30 (0, 0.9) and -2 (0, 0.8) whatever the file
// says (formats/FixedOptics.h), nitrogen 0; written as such so that the file
// reads as the run will see it. Empty for other numbers.
std::optional<LeafOptics> fixedOpticsOf(int leafNumber);

}  // namespace canopyimport
