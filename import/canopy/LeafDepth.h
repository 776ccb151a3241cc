#pragma once
// The depth column (13) that the model's nitrogen profile reads,
// exp(-Kn x depth): the leaf area index above each facet.

#include <vector>

#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

// Sets every facet's depth to the area of the leaf facets (leaf number above
// 0) that come before it when all facets are taken from the top down by the
// height of their centre, over `groundArea` (cm2; cm2 of leaf per cm2 of
// ground). Facets at the same height are taken in file order. This is how
// tools/make_canopy.py computes the depth of the bundled examples.
void setDepths(std::vector<CanopyFacet>& facets, double groundArea);

}  // namespace canopyimport
