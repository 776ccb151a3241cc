#pragma once
// Sunlit leaf area, as the direct lattice measures it. A facet counts as
// sunlit by the share of its area the direct light reached: the direct flux
// it absorbed over what it would absorb unshaded, PPFD_direct x |n . s| /
// |s_z| x area x (1 - Kr - Kt), the lattice's rays carrying the horizontal
// PPFD over their spacing. A facet the lattice meets with many rays gives
// the same share at any finer spacing, and a facet the beam meets whole
// gives 1. The share is not capped at 1: the rays land on a facet by whole
// rays, so one the beam meets whole shows a little more or less than 1,
// and a facet nearly edge-on to the beam either no ray or one ray worth
// many times its projected area. Each is right on average, and so the sums
// over many facets do not depend on the spacing; a cap would take the
// excess away and keep the shortfall, and make every sum fall with a
// coarser lattice. As the model's lattice leaves the box's last row and
// column of ray spacings without rays, what only they would light counts
// as shade.

#include <cstddef>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"

// The share (0, and about 1 or less) of the facet's area the direct light reached, its
// results at entry k, under the direct light of unit direction of travel
// `sun` and PPFD `directPPFD` (umol m-2 s-1 on the horizontal). 0 at night,
// for a facet edge-on to the sun, and for a facet that absorbs nothing (Kr
// + Kt of 1 or more), whose share the light cannot tell.
double sunlitShare(const Triangle& facet, const FacetResults& results, std::size_t k, const Vector3D& sun,
                   double directPPFD);
