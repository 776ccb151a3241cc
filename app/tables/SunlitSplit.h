#pragma once
// One facet-hour split into its sunlit and shaded parts (the share from
// tracing/rays/SunlitShare.h). The diffuse and scattered light the facet
// absorbed is split between the two parts by area, and so is its net
// assimilation: the leaf model runs once per facet, at its mean PPFD.

#include <cstddef>

#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

struct SunlitSplit {
  double share = 0;           // of the facet's area: 0 to about 1 (not capped, SunlitShare.h)
  double sunlitArea = 0;      // m2
  double shadedArea = 0;      // m2
  double sunlitAbsorbed = 0;  // umol s-1: the direct light and the sunlit part's share of the rest
  double shadedAbsorbed = 0;  // umol s-1
  double sunlitCarbon = 0;    // umol CO2 s-1, net
  double shadedCarbon = 0;    // umol CO2 s-1, net
};

// The share of the facet at hour slot `hour` (0 when the frame holds no
// direct light for it), its results at entry k.
double sunlitShareAt(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                     std::size_t hour);

SunlitSplit sunlitSplit(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                        std::size_t hour);
