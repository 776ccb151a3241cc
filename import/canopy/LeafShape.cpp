/*
 * Finds the connected leaves among the facets, sums each one's vertices and area, and derives its
 * length and relative height. Both public functions take the same path: join facets, then gather
 * sums under each piece's root facet. setLeafShapes finds its results again through those roots,
 * so nothing may be joined after the sums are made.
 */
#include "import/canopy/LeafShape.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace canopyimport {

namespace {

// Union-find over facet indices.
class Pieces {
 public:
  explicit Pieces(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), std::size_t{0}); }
  // Each step points `i` at its grandparent and moves there, which shortens later searches.
  // Looking up a root therefore writes to parent_, but never changes which root is found.
  std::size_t root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void join(std::size_t a, std::size_t b) { parent_[root(a)] = root(b); }

 private:
  std::vector<std::size_t> parent_;
};

// Facets of one leaf number that share a vertex position are joined.
Pieces connectedLeaves(const std::vector<CanopyFacet>& facets) {
  Pieces pieces(facets.size());
  std::map<std::tuple<int, double, double, double>, std::size_t> firstAt;
  for (std::size_t i = 0; i < facets.size(); ++i) {
    if (facets[i].leaf <= 0) continue;
    for (const Vec3& v : facets[i].v) {
      // Positions are compared exactly, so corners that differ in the last digit stay apart. The
      // leaf number in the key keeps touching leaves of different numbers separate.
      const auto [it, fresh] = firstAt.emplace(std::make_tuple(facets[i].leaf, v.x, v.y, v.z), i);
      if (!fresh) pieces.join(i, it->second);
    }
  }
  return pieces;
}

struct LeafSums {
  // These point into the facets' own corners: the facet vector must not grow or shrink while the
  // sums are in use.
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

double leafLength(const std::vector<const Vec3*>& vertices) {
  // For corners at 5, 0 and 12 along a line, the sweep from 5 finds 12, and the one from 12 finds
  // 0: length 12.
  const Vec3& a = farthestFrom(*vertices.front(), vertices);
  return length(farthestFrom(a, vertices) - a);
}

// The sums of every leaf, by the root facet of each.
std::map<std::size_t, LeafSums> leafSums(const std::vector<CanopyFacet>& facets, Pieces& pieces) {
  std::map<std::size_t, LeafSums> leaves;
  for (std::size_t i = 0; i < facets.size(); ++i) {
    const CanopyFacet& f = facets[i];
    if (f.leaf <= 0) continue;
    LeafSums& s = leaves[pieces.root(i)];
    for (const Vec3& v : f.v) s.vertices.push_back(&v);
    s.area += f.area();
    s.areaZ += f.area() * f.centreZ();
  }
  return leaves;
}

}  // namespace

void setLeafShapes(std::vector<CanopyFacet>& facets) {
  if (facets.empty()) return;
  double bottom = facets.front().v[0].z, top = bottom;
  for (const CanopyFacet& f : facets) {
    for (const Vec3& v : f.v) {
      bottom = std::min(bottom, v.z);
      top = std::max(top, v.z);
    }
  }
  Pieces pieces = connectedLeaves(facets);
  const std::map<std::size_t, LeafSums> leaves = leafSums(facets, pieces);
  std::map<std::size_t, std::pair<double, double>> shape;  // root -> (leafL, pos)
  const double height = top - bottom;
  for (const auto& [root, s] : leaves) {
    // Areas 2 and 1 with centres at 10 and 40 give (20 + 40) / 3 = 20; in a canopy from 0 to 80
    // that is pos 0.25. A leaf without area counts as at the bottom.
    const double centre = s.area > 0 ? s.areaZ / s.area : bottom;
    shape[root] = {leafLength(s.vertices), height > 0 ? (centre - bottom) / height : 0.0};
  }
  for (std::size_t i = 0; i < facets.size(); ++i) {
    if (facets[i].leaf <= 0) continue;
    std::tie(facets[i].leafL, facets[i].pos) = shape[pieces.root(i)];
  }
}

std::vector<LeafSize> leafSizes(const std::vector<CanopyFacet>& facets) {
  Pieces pieces = connectedLeaves(facets);
  std::vector<LeafSize> sizes;
  for (const auto& [root, s] : leafSums(facets, pieces)) sizes.push_back({leafLength(s.vertices), s.area});
  return sizes;
}

}  // namespace canopyimport
