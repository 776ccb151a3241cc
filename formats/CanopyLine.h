#pragma once
// The numbers of one line of a canopy model file, as both programs hold
// them: the facet's three corners and, in layouts 2 to 4, the leaf columns.
// The optics are fractions whatever the layout writes (layout 2: percent).

namespace formats {

struct CanopyLine {
  // Columns 1 to 9: x, y, z of each corner, cm, counter-clockwise seen from
  // the facet's front face.
  double corners[3][3] = {};
  // Columns 10 to 16; layout 1 has none of them and leaves them 0.
  int leaf = 0;       // leaf number; 0 and below mark non-leaf organs and the ground
  double leafL = 0;   // cm, the leaf's length
  double pos = 0;     // the leaf's relative height in the canopy
  double depth = 0;   // the facet's depth for the nitrogen profile: the leaf area index above it
  double Kt = 0;      // transmittance, fraction
  double Kr = 0;      // reflectance, fraction
  double NpArea = 0;  // leaf nitrogen per area, g m-2
};

}  // namespace formats
