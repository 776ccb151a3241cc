#include "tracing/ProjectedHits.h"

#include <algorithm>
#include <cmath>

#include "geometry/FacetEdges.h"
#include "geometry/Ray.h"
#include "shared/Constants.h"

namespace {

// How far inside a cell face (and inside the box's sides) a hit must lie to
// be taken without the walk: well beyond the box margin by which the walk's
// cells and the facets' placement may differ, and far beyond rounding.
constexpr double kGap = 3 * kEpsilon;
// The projected bounds are widened by this much: far more than the
// rounding of the projection, so that no lattice point a facet's test
// accepts lies outside them.
constexpr double kWiden = 1e-6;

struct Best {
  double t = 0;
  std::uint32_t facet = 0;
  std::uint8_t hits = 0;  // 0 none, 1 one nearest, 2 a tie for the nearest
};

// The range of the ascending coordinates within [low, high].
void indicesWithin(const std::vector<double>& at, double low, double high, std::size_t& first, std::size_t& last) {
  first = static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), low) - at.begin());
  last = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), high) - at.begin());
}

}  // namespace

void projectedHits(const Grid& grid, const std::vector<double>& xs, const std::vector<double>& ys, double top,
                   const Vector3D& sun, std::size_t firstRow, std::size_t lastRow, std::vector<ProjectedHit>& out) {
  const std::size_t columns = ys.size(), rows = lastRow - firstRow;
  std::vector<Best> best(rows * columns);
  const double rowLow = xs[firstRow] - kWiden, rowHigh = xs[lastRow - 1] + kWiden;
  const std::size_t facetCount = grid.walkFacetCount();

  for (std::size_t f = 0; f < facetCount; ++f) {
    if (!grid.listed(f)) continue;
    const FacetEdges& e = grid.edges(f);
    // The vertices back from the edge columns: v2 = v1 - a, v3 = v1 - b
    // (only the bounds use them, widened well beyond their rounding).
    const double vx[3] = {e.v1x, e.v1x - e.ax, e.v1x - e.bx};
    const double vy[3] = {e.v1y, e.v1y - e.ay, e.v1y - e.by};
    const double vz[3] = {e.v1z, e.v1z - e.az, e.v1z - e.bz};
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int k = 0; k < 3; ++k) {
      const double s = (top - vz[k]) / sun.z;  // back along the sun to the lattice's plane
      const double px = vx[k] + s * sun.x, py = vy[k] + s * sun.y;
      x0 = std::min(x0, px), x1 = std::max(x1, px);
      y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    x0 -= kWiden, x1 += kWiden, y0 -= kWiden, y1 += kWiden;
    if (x1 < rowLow || x0 > rowHigh) continue;
    std::size_t i0, i1, j0, j1;
    indicesWithin(xs, x0, x1, i0, i1);
    indicesWithin(ys, y0, y1, j0, j1);
    i0 = std::max(i0, firstRow), i1 = std::min(i1, lastRow);
    for (std::size_t i = i0; i < i1; ++i) {
      for (std::size_t j = j0; j < j1; ++j) {
        const Ray ray(Point3D(xs[i], ys[j], top), sun, 0);
        double t;
        if (!e.hit(ray, t)) continue;
        Best& b = best[(i - firstRow) * columns + j];
        if (b.hits == 0 || t < b.t) {
          b.t = t, b.facet = static_cast<std::uint32_t>(f), b.hits = 1;
        } else if (t == b.t) {
          b.hits = 2;
        }
      }
    }
  }

  // The box the rays must stay in, by kGap, for the walk not to wrap.
  const BBox& box = grid.bbox;
  auto wellInsideSides = [&box](double x, double y) {
    return box.x0 + kGap < x && x < box.x1 - kGap && box.y0 + kGap < y && y < box.y1 - kGap;
  };
  const double tBottom0 = (box.z0 - top) / sun.z;
  out.assign(rows * columns, ProjectedHit());
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      const Best& b = best[i * columns + j];
      ProjectedHit& h = out[i * columns + j];
      const Point3D origin(xs[firstRow + i], ys[j], top);
      if (b.hits == 0) {
        const double x = origin.x + tBottom0 * sun.x, y = origin.y + tBottom0 * sun.y;
        if (wellInsideSides(x, y)) h.answer = ProjectedHit::Answer::Bottom;
      } else if (b.hits == 1) {
        const Point3D p(origin.x + b.t * sun.x, origin.y + b.t * sun.y, origin.z + b.t * sun.z);
        if (wellInsideSides(p.x, p.y) && grid.wellInsideCell(p, kGap)) {
          h.answer = ProjectedHit::Answer::Hit;
          h.facet = b.facet;
          h.t = b.t;
        }
      }
    }
  }
}
