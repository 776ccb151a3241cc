#pragma once
// Sunlit leaf area, as the direct lattice measures it. A facet counts as
// sunlit by the share of its area the direct light reached: the direct flux
// it absorbed over what it would absorb unshaded, PPFD_direct x |n . s| /
// |s_z| x area x (1 - Kr - Kt), the lattice's rays carrying the horizontal
// PPFD over their spacing. A facet the lattice meets with many rays gives
// the same share at any finer spacing, and a facet the beam meets whole
// gives 1. As the model's lattice leaves the box's last row and column of
// ray spacings without rays, what only they would light counts as shade.

#include <cstddef>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"

// The share (0 to 1) of the facet's area the direct light reached, its
// results at entry k, under the direct light of unit direction of travel
// `sun` and PPFD `directPPFD` (umol m-2 s-1 on the horizontal). 0 at night,
// for a facet edge-on to the sun, and for a facet that absorbs nothing (Kr
// + Kt of 1 or more), whose share the light cannot tell.
double sunlitShare(const Triangle& facet, const FacetResults& results, std::size_t k, const Vector3D& sun,
                   double directPPFD);
