#include "import/canopy/TileWrap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace canopyimport {

namespace {

// One axis of the tile: its sides a < b, the width b - a a piece is moved
// by, and how near a side a corner counts as on it.
struct Span {
  double a = 0, b = 0, width = 0, near = 0;
};

Span spanOf(double min, double max) {
  const double margin = std::max(2e-5, 1e-8 * std::max(std::fabs(min), std::fabs(max)));
  Span s;
  s.a = min + margin;
  s.b = max - margin;
  s.width = s.b - s.a;
  s.near = 0.5 * margin;
  return s;
}

double& coordinate(Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }
double coordinate(const Vec3& v, int axis) { return axis == 0 ? v.x : v.y; }

double lowest(const CanopyFacet& f, int axis) {
  return std::min({coordinate(f.v[0], axis), coordinate(f.v[1], axis), coordinate(f.v[2], axis)});
}
double highest(const CanopyFacet& f, int axis) {
  return std::max({coordinate(f.v[0], axis), coordinate(f.v[1], axis), coordinate(f.v[2], axis)});
}

// A convex piece of a triangle, 3 or 4 corners in the triangle's winding.
struct Piece {
  Vec3 v[4];
  int n = 0;
  void add(const Vec3& p) { v[n++] = p; }
};

// The triangles of a piece, each a copy of `facet` but for its corners; a
// quadrilateral is cut along its shorter diagonal.
void trianglesOf(const Piece& p, const CanopyFacet& facet, std::vector<CanopyFacet>& out) {
  CanopyFacet t = facet;
  if (p.n == 3) {
    std::copy(p.v, p.v + 3, t.v);
    out.push_back(t);
    return;
  }
  const bool first = length(p.v[2] - p.v[0]) <= length(p.v[3] - p.v[1]);
  const int o = first ? 0 : 1;
  t.v[0] = p.v[o];
  t.v[1] = p.v[o + 1];
  t.v[2] = p.v[o + 2];
  out.push_back(t);
  t.v[0] = p.v[o];
  t.v[1] = p.v[o + 2];
  t.v[2] = p.v[(o + 3) % 4];
  out.push_back(t);
}

// Cuts `f` along the plane where `axis` is `c` into the triangles below and
// above it. A corner within `near` of the plane belongs to both sides; an
// edge from one side to the other is cut at its point on the plane, the
// same point for both pieces.
void cutAt(const CanopyFacet& f, int axis, double c, double near, std::vector<CanopyFacet>& below,
           std::vector<CanopyFacet>& above) {
  int side[3];
  for (int k = 0; k < 3; ++k) {
    const double d = coordinate(f.v[k], axis) - c;
    side[k] = d > near ? 1 : (d < -near ? -1 : 0);
  }
  Piece lo, hi;
  for (int k = 0; k < 3; ++k) {
    const int j = (k + 1) % 3;
    if (side[k] <= 0) lo.add(f.v[k]);
    if (side[k] >= 0) hi.add(f.v[k]);
    if (side[k] * side[j] < 0) {
      // From the corner below to the one above, whichever the winding.
      const Vec3& p = side[k] < 0 ? f.v[k] : f.v[j];
      const Vec3& q = side[k] < 0 ? f.v[j] : f.v[k];
      const double t = (c - coordinate(p, axis)) / (coordinate(q, axis) - coordinate(p, axis));
      Vec3 cut = p + t * (q - p);
      coordinate(cut, axis) = c;
      lo.add(cut);
      hi.add(cut);
    }
  }
  // A side holding only corners on the plane has no area.
  const bool anyBelow = side[0] < 0 || side[1] < 0 || side[2] < 0;
  const bool anyAbove = side[0] > 0 || side[1] > 0 || side[2] > 0;
  if (anyBelow) trianglesOf(lo, f, below);
  if (anyAbove) trianglesOf(hi, f, above);
}

CanopyFacet movedBy(CanopyFacet f, int axis, double shift) {
  for (Vec3& v : f.v) coordinate(v, axis) += shift;
  return f;
}

// A facet on its way into the tile: which facet of the canopy it came
// from, whether it is a piece of a cut one and whether it was moved.
struct Tracked {
  CanopyFacet facet;
  std::size_t origin = 0;
  bool cut = false, moved = false;
};

// `t` into the span along `axis`, its pieces appended to `out`.
void wrapAlong(const Tracked& t, int axis, const Span& s, std::vector<Tracked>& out) {
  const CanopyFacet& f = t.facet;
  const bool beyondTop = highest(f, axis) > s.b + s.near;
  if (!beyondTop && !(lowest(f, axis) < s.a - s.near)) {
    out.push_back(t);
    return;
  }
  const double side = beyondTop ? s.b : s.a;
  std::vector<CanopyFacet> below, above;
  cutAt(f, axis, side, s.near, below, above);
  // The pieces beyond the side move one period back into the tile.
  const bool cut = below.size() + above.size() > 1 || t.cut;
  for (const CanopyFacet& p : below) {
    wrapAlong({beyondTop ? p : movedBy(p, axis, s.width), t.origin, cut, t.moved || !beyondTop}, axis, s, out);
  }
  for (const CanopyFacet& p : above) {
    wrapAlong({beyondTop ? movedBy(p, axis, -s.width) : p, t.origin, cut, t.moved || beyondTop}, axis, s, out);
  }
}

double asPrinted(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return std::strtod(text, nullptr);
}

}  // namespace

SimulationBox boxAsPrinted(const SimulationBox& b) {
  return {asPrinted(b.minX), asPrinted(b.maxX), asPrinted(b.minY),
          asPrinted(b.maxY), asPrinted(b.minZ), asPrinted(b.maxZ)};
}

WrapCounts wrapIntoBox(std::vector<CanopyFacet>& facets, const SimulationBox& box) {
  const Span spans[2] = {spanOf(box.minX, box.maxX), spanOf(box.minY, box.maxY)};
  std::vector<Tracked> now;
  now.reserve(facets.size());
  for (std::size_t i = 0; i < facets.size(); ++i) now.push_back({facets[i], i, false, false});
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<Tracked> next;
    next.reserve(now.size());
    for (const Tracked& t : now) wrapAlong(t, axis, spans[axis], next);
    now = std::move(next);
  }
  WrapCounts counts;
  facets.clear();
  std::size_t lastCut = now.size();  // the origin of the last cut facet counted, none yet
  for (const Tracked& t : now) {
    facets.push_back(t.facet);
    counts.pieces += t.cut;
    counts.moved += t.moved;
    if (t.cut && t.origin != lastCut) {
      ++counts.crossing;
      lastCut = t.origin;
    }
  }
  return counts;
}

}  // namespace canopyimport
