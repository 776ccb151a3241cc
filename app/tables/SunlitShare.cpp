#include "app/tables/SunlitShare.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCm2ToM2 = 1e-4;

}  // namespace

double sunlitShare(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                   std::size_t hour) {
  if (hour >= table.sun.size()) return 0;
  const Vector3D& sun = table.sun[hour];
  const double ppfd = table.directPPFD[hour];
  const double absorptance = (1 - facet.Kr) - facet.Kt;
  if (!(sun.z < 0) || !(ppfd > 0) || !(absorptance > 0) || !(facet.area > 0)) return 0;
  // The beam's flux across a plane facing it is the horizontal PPFD over
  // |s_z|; the facet takes |cos| of it on either face.
  const double cosine = std::fabs(facet.normal.x * sun.x + facet.normal.y * sun.y + facet.normal.z * sun.z);
  const double unshaded = absorptance * ppfd * cosine / std::fabs(sun.z) * facet.area * kCm2ToM2;
  if (!(unshaded > 0)) return 0;
  const double direct = results.directFront[k] + results.directBack[k];
  // The lattice's rays land on a facet by whole rays: a facet the beam meets
  // whole may get a little more than its projected area's worth.
  return std::min(1.0, std::max(0.0, direct / unshaded));
}

SunlitSplit sunlitSplit(const Triangle& facet, const FacetResults& results, std::size_t k, const TableFrame& table,
                        std::size_t hour) {
  SunlitSplit split;
  split.share = sunlitShare(facet, results, k, table, hour);
  const double area = facet.area * kCm2ToM2;
  split.sunlitArea = split.share * area;
  split.shadedArea = area - split.sunlitArea;
  const double direct = results.directFront[k] + results.directBack[k];
  const double rest = results.absorbedFlux(k) - direct;
  split.sunlitAbsorbed = direct + split.share * rest;
  split.shadedAbsorbed = (1 - split.share) * rest;
  split.sunlitCarbon = results.A[k] * split.sunlitArea;
  split.shadedCarbon = results.A[k] * split.shadedArea;
  return split;
}
