/*
 * Takes an hour's sun and direct PPFD from the table frame and divides a facet's area, absorbed
 * light and carbon by its sunlit share. The two parts add up to the whole facet.
 */
#include "app/tables/SunlitSplit.h"

#include "tracing/rays/SunlitShare.h"

double sunlitShareAt(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                     std::size_t hour) {
  if (hour >= table.sun.size() || hour >= table.directPPFD.size()) return 0;
  return sunlitShare(facet, results, k, table.sun[hour], table.directPPFD[hour]);
}

SunlitSplit sunlitSplit(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                        std::size_t hour) {
  SunlitSplit split;
  split.share = sunlitShareAt(facet, results, k, table, hour);
  const double area = facet.area * 1e-4;  // m2
  split.sunlitArea = split.share * area;
  split.shadedArea = area - split.sunlitArea;
  // Direct light belongs to the sunlit part alone. With direct 8, rest 4 and share 0.25, the parts
  // absorb 9 and 3.
  const double direct = results.directFront[k] + results.directBack[k];
  const double rest = results.absorbedFlux(k) - direct;
  split.sunlitAbsorbed = direct + split.share * rest;
  split.shadedAbsorbed = (1 - split.share) * rest;
  split.sunlitCarbon = results.A[k] * split.sunlitArea;
  split.shadedCarbon = results.A[k] * split.shadedArea;
  return split;
}
