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
  // The near-infrared's transmittance and reflectance (the optics table's
  // NirKt and NirKr), for the parameter file's NirKtList and NirKrList;
  // -1 when not given.
  double nirKt = -1, nirKr = -1;
};

// A green leaf in the photosynthetic band, as the bundled examples have it:
// 5 % transmitted, 10 % reflected; nitrogen unknown (0).
inline constexpr LeafOptics kDefaultLeafOptics{0.05, 0.10, 0.0, -1, -1};

// A green leaf in the near-infrared, as the model takes it where the lists
// give nothing: 42 % transmitted, 43 % reflected.
inline constexpr double kGreenLeafNirKt = 0.42, kGreenLeafNirKr = 0.43;

// The optics the model's canopy reader sets for leaf numbers 0, -3 and -10
// (Kt 0, Kr 0.075), -20 (0, 0), -30 (0, 0.9) and -2 (0, 0.8) whatever the file
// says (formats/FixedOptics.h), nitrogen 0; written as such so that the file
// reads as the run will see it. Empty for other numbers.
std::optional<LeafOptics> fixedOpticsOf(int leafNumber);

}  // namespace canopyimport
