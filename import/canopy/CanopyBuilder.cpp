/*
 * Turns mesh triangles into canopy facets, one at a time and in file order. Each gets its leaf
 * number, moves into the canopy frame, passes the tests for finite and non-degenerate shape, and
 * then takes its optics. A dropped triangle leaves at its first failed test, so it is counted
 * once.
 */
#include "import/canopy/CanopyBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace canopyimport {

namespace {

// Thinner than this share of its longest edge, a facet has no area that a
// ray could meet; float coordinates of collinear points leave such slivers.
constexpr double kDegenerateShape = 1e-6;

bool isDegenerate(const CanopyFacet& f) {
  double longest = 0;
  for (int k = 0; k < 3; ++k) longest = std::max(longest, length(f.v[(k + 1) % 3] - f.v[k]));
  // The negated comparison also catches a facet shrunk to one point, where 0 > 0 is false. With a
  // longest edge of 10 cm the area must exceed 0.0001 cm2.
  return !(f.area() > kDegenerateShape * longest * longest);
}

LeafOptics opticsOf(const CanopyFacet& f, const BuildSettings& s, std::size_t& defaulted) {
  if (const std::optional<LeafOptics> fixed = fixedOpticsOf(f.leaf)) return *fixed;
  if (s.optics != nullptr) {
    if (const std::optional<LeafOptics> row = s.optics->find(f.leaf, f.material)) return *row;
  }
  // Counted only when a table was given, and for leaves only: organs may lack a row.
  if (s.optics != nullptr && f.leaf > 0) ++defaulted;
  return kDefaultLeafOptics;
}

}  // namespace

BuiltCanopy buildCanopy(const MeshSource& source, const LeafNumbering& numbering, const BuildSettings& settings,
                        const std::string& path) {
  BuiltCanopy out;
  BuildCounts& n = out.counts;
  for (std::size_t i = 0; i < source.triangles.size(); ++i) {
    const MeshTriangle& t = source.triangles[i];
    const MeshPart& part = source.parts[t.part];
    CanopyFacet f;
    if (source.hasFaceValues) {
      f.leaf = leafNumberOfFaceValue(t.faceValue, i, settings.faceProperty, path);
    } else if (numbering.parts[t.part].kept) {
      f.leaf = numbering.parts[t.part].number;
    } else {
      ++n.unmatched;
      continue;
    }
    for (int k = 0; k < 3; ++k) f.v[k] = toCanopyFrame(t.v[k], settings.unit, settings.up);
    if (!isFinite(f.v[0]) || !isFinite(f.v[1]) || !isFinite(f.v[2]) || !std::isfinite(f.area())) {
      ++n.nonFinite;
      continue;
    }
    if (isDegenerate(f)) {
      ++n.degenerate;
      continue;
    }
    if (settings.faceUp && cross(f.v[1] - f.v[0], f.v[2] - f.v[0]).z < 0) {
      // Swapping two vertices reverses the winding and so the normal; vertical facets, with z 0,
      // stay as they are.
      std::swap(f.v[1], f.v[2]);
      ++n.flipped;
    }
    f.material = part.material;
    f.plant = part.plant;
    f.optics = opticsOf(f, settings, n.opticsDefault);
    out.facets.push_back(f);
  }
  return out;
}

}  // namespace canopyimport
