/*
 * Measures the canopy, lays a simulation box round it and counts the facets that reach out of that
 * box.
 */
#include "import/canopy/CanopyBox.h"

#include <algorithm>
#include <cmath>

namespace canopyimport {

Extent extentOf(const std::vector<CanopyFacet>& facets) {
  Extent e;
  bool first = true;
  for (const CanopyFacet& f : facets) {
    for (const Vec3& v : f.v) {
      const double c[3] = {v.x, v.y, v.z};
      for (int k = 0; k < 3; ++k) {
        // The first vertex sets both ends, so that the zeros of a new Extent do not count as a
        // point; without facets they remain.
        e.lo[k] = first ? c[k] : std::min(e.lo[k], c[k]);
        e.hi[k] = first ? c[k] : std::max(e.hi[k], c[k]);
      }
      first = false;
    }
  }
  return e;
}

namespace {

void span(double lo, double hi, std::optional<double> period, double& min, double& max) {
  if (period) {
    const double centre = 0.5 * (lo + hi);
    // A period of 75 round a canopy from 10 to 40 gives -12.5 to 62.5.
    min = centre - 0.5 * *period;
    max = centre + 0.5 * *period;
  } else {
    // The extra centimetre keeps a vertex on a whole number strictly inside: 0 to 10 becomes -1 to
    // 11.
    min = std::floor(lo) - 1;
    max = std::ceil(hi) + 1;
  }
}

}  // namespace

SimulationBox boxHolding(const Extent& e, std::optional<double> periodX, std::optional<double> periodY) {
  SimulationBox b;
  span(e.lo[0], e.hi[0], periodX, b.minX, b.maxX);
  span(e.lo[1], e.hi[1], periodY, b.minY, b.maxY);
  b.minZ = std::floor(e.lo[2]);
  b.maxZ = std::ceil(e.hi[2]) + 1;
  return b;
}

std::size_t facetsOutside(const std::vector<CanopyFacet>& facets, const SimulationBox& box) {
  std::size_t outside = 0;
  for (const CanopyFacet& f : facets) {
    bool in = true;
    // A single vertex on the boundary already puts the facet outside.
    for (const Vec3& v : f.v) in = in && v.x > box.minX && v.x < box.maxX && v.y > box.minY && v.y < box.maxY;
    outside += !in;
  }
  return outside;
}

}  // namespace canopyimport
