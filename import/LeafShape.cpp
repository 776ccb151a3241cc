/*
 * Gives the facets of each numbered leaf that leaf's length and relative height. One pass gathers
 * the canopy's z range and each leaf's vertices and area sums, a second reduces them to a pair per
 * leaf, and a third writes the pairs back.
 */
#include "import/LeafShape.h"

#include <algorithm>
#include <map>
#include <utility>

namespace canopyimport {

namespace {

struct LeafSums {
  std::vector<const Vec3*> vertices;
  double area = 0, areaZ = 0;  // cm2, cm3
};

const Vec3& farthestFrom(const Vec3& from, const std::vector<const Vec3*>& vertices) {
  const Vec3* best = vertices.front();
  double bestDistance = -1;
  for (const Vec3* v : vertices) {
    const double d = length(*v - from);
    if (d > bestDistance) {
      bestDistance = d;
      best = v;
    }
  }
  return *best;
}

// Two sweeps, from the first vertex to the farthest one and on to the farthest from that, estimate
// the longest span without comparing every pair.
double leafLength(const std::vector<const Vec3*>& vertices) {
  const Vec3& a = farthestFrom(*vertices.front(), vertices);
  const Vec3& b = farthestFrom(a, vertices);
  return length(b - a);
}

}  // namespace

void setLeafShapes(std::vector<CanopyFacet>& facets) {
  if (facets.empty()) return;
  double bottom = facets.front().v[0].z, top = bottom;
  std::map<int, LeafSums> leaves;
  for (const CanopyFacet& f : facets) {
    for (const Vec3& v : f.v) {
      bottom = std::min(bottom, v.z);
      top = std::max(top, v.z);
    }
    if (f.leaf <= 0) continue;
    LeafSums& s = leaves[f.leaf];
    // These point into facets, which must not be resized before leafLength has run.
    for (const Vec3& v : f.v) s.vertices.push_back(&v);
    s.area += f.area();
    s.areaZ += f.area() * f.centreZ();
  }
  std::map<int, std::pair<double, double>> shape;  // leaf number -> (leafL, pos)
  for (const auto& [leaf, s] : leaves) {
    const double height = top - bottom;
    // Area-weighted mean height: 1 cm2 at z 10 and 3 cm2 at z 20 give 70 / 4 = 17.5.
    const double centre = s.area > 0 ? s.areaZ / s.area : bottom;
    shape[leaf] = {leafLength(s.vertices), height > 0 ? (centre - bottom) / height : 0.0};
  }
  for (CanopyFacet& f : facets) {
    if (f.leaf <= 0) continue;
    f.leafL = shape[f.leaf].first;
    f.pos = shape[f.leaf].second;
  }
}

}  // namespace canopyimport
