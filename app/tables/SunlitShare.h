#pragma once
// Sunlit and shaded leaf area. A facet counts as sunlit by the share of its
// area the direct light reached: the direct flux it absorbed over what it
// would absorb unshaded, PPFD_direct x |n . s| / |s_z| x area x (1 - Kr -
// Kt). A facet the lattice meets with many rays gives the same share at any
// finer spacing, and a facet the beam meets whole gives 1. The rest of its
// area is shaded; the diffuse and scattered light it absorbed is split
// between the two parts by area, and so is its net assimilation (the leaf
// model runs once per facet, at its mean PPFD).

#include <cstddef>

#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

// The share (0 to 1) of the facet's area the direct light reached at hour
// slot `hour`; its results are at entry k. 0 at night, for a facet edge-on
// to the sun, and for a facet that absorbs nothing (Kr + Kt of 1 or more),
// whose share the light cannot tell.
double sunlitShare(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                   std::size_t hour);

// One facet-hour split into its sunlit and shaded parts.
struct SunlitSplit {
  double share = 0;           // of the facet's area, 0 to 1
  double sunlitArea = 0;      // m2
  double shadedArea = 0;      // m2
  double sunlitAbsorbed = 0;  // umol s-1: the direct light and the sunlit part's share of the rest
  double shadedAbsorbed = 0;  // umol s-1
  double sunlitCarbon = 0;    // umol CO2 s-1, net
  double shadedCarbon = 0;    // umol CO2 s-1, net
};

SunlitSplit sunlitSplit(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                        std::size_t hour);
