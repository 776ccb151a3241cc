#pragma once
// One facet of the canopy file being written: its vertices in the model's
// frame (cm, +z up) and the leaf columns of layouts 2 and 4.

#include <string>

#include "import/canopy/LeafOptics.h"
#include "import/meshfiles/Vec3.h"

namespace canopyimport {

struct CanopyFacet {
  Vec3 v[3];            // cm; counter-clockwise seen from the front
  int leaf = 0;         // leaf number; 0 or negative: a non-leaf organ
  int plant = 1;        // the plant it belongs to, from 1 (the plant file beside the canopy file)
  double leafL = 0;     // cm, the leaf's length
  double pos = 0;       // the leaf's relative height in the canopy, 0 bottom to 1 top
  double depth = 0;     // leaf area index above the facet's centre, cm2 cm-2
  LeafOptics optics;    // fractions
  std::string material; // the material's name in the mesh file, if any

  double area() const { return 0.5 * length(cross(v[1] - v[0], v[2] - v[0])); }
  double centreZ() const { return (v[0].z + v[1].z + v[2].z) / 3.0; }
};

}  // namespace canopyimport
