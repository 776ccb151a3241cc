#include "tracing/rays/SunlitShare.h"

#include <algorithm>
#include <cmath>

double sunlitShare(const Triangle& facet, const FacetResults& results, std::size_t k, const Vector3D& sun,
                   double directPPFD) {
  const double absorptance = (1 - facet.Kr) - facet.Kt;
  if (!(sun.z < 0) || !(directPPFD > 0) || !(absorptance > 0) || !(facet.area > 0)) return 0;
  // The beam's flux across a plane facing it is the horizontal PPFD over
  // |s_z|; the facet takes |cos| of it on either face.
  const double cosine = std::fabs(facet.normal.x * sun.x + facet.normal.y * sun.y + facet.normal.z * sun.z);
  const double unshaded = absorptance * directPPFD * cosine / std::fabs(sun.z) * facet.area * 1e-4;
  if (!(unshaded > 0)) return 0;
  const double direct = results.directFront[k] + results.directBack[k];
  // Not capped at 1: the whole rays' excess on one facet stands for the
  // shortfall on another (see the header).
  return std::max(0.0, direct / unshaded);
}
