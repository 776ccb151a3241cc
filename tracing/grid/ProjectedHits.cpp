#include "tracing/grid/ProjectedHits.h"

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

// A ray that leaves the box through a side comes back through the opposite
// one: the walk then moves its origin back by one period and goes on. Up to
// one wrap in x and one in y are answered here, each with the origin the
// walk would have: shift 0 none, 1 x, 2 y, 3 both.
constexpr int kShifts = 4;

// The first index of the ascending, nearly evenly spaced coordinates
// `at` whose value is not below v (strictly above with `above`), as
// lower_bound (upper_bound) gives it: guessed from the spacing, then moved
// to the exact place, a step or two at most.
std::size_t boundOf(const std::vector<double>& at, double v, bool above) {
  const std::size_t n = at.size();
  if (n == 0) return 0;
  const double spacing = n > 1 ? (at[n - 1] - at[0]) / static_cast<double>(n - 1) : 1.0;
  const double guess = std::floor((v - at[0]) / spacing);
  std::size_t k = guess < 0 ? 0 : guess >= static_cast<double>(n) ? n : static_cast<std::size_t>(guess);
  auto before = [&](std::size_t i) { return above ? at[i] <= v : at[i] < v; };  // index i lies before the bound
  while (k > 0 && !before(k - 1)) --k;
  while (k < n && before(k)) ++k;
  return k;
}

// The range of the ascending coordinates within [low, high].
void indicesWithin(const std::vector<double>& at, double low, double high, std::size_t& first, std::size_t& last) {
  first = boundOf(at, low, false);
  last = boundOf(at, high, true);
}

// The y range of the triangle (px, py) over the strip x0 <= x <= x1: each
// edge's y at both sides of the strip (clamped into the edge), and the
// vertices inside the strip.
void spanOnStrip(const double px[3], const double py[3], double x0, double x1, double& y0, double& y1) {
  y0 = 1e300, y1 = -1e300;
  for (int k = 0; k < 3; ++k) {
    const double ax = px[k], ay = py[k], bx = px[(k + 1) % 3], by = py[(k + 1) % 3];
    if (ax >= x0 && ax <= x1) y0 = std::min(y0, ay), y1 = std::max(y1, ay);
    const double lo = std::min(ax, bx), hi = std::max(ax, bx);
    if (hi < x0 || lo > x1 || hi == lo) continue;
    for (const double x : {std::max(x0, lo), std::min(x1, hi)}) {
      const double y = ay + (x - ax) * (by - ay) / (bx - ax);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
}

// The origin after the wraps of `shift`, as the walk forms it:
// origin.x -= periodX * step, and the same in y.
Point3D shiftedOrigin(const Point3D& o, int shift, double periodX, int stepX, double periodY, int stepY) {
  Point3D p = o;
  if (shift & 1) p.x -= periodX * stepX;
  if (shift & 2) p.y -= periodY * stepY;
  return p;
}

}  // namespace

void projectedHits(const Grid& grid, const std::vector<double>& xs, const std::vector<double>& ys, double top,
                   const Vector3D& sun, std::size_t firstRow, std::size_t lastRow, std::vector<ProjectedHit>& out) {
  const std::size_t columns = ys.size(), rows = lastRow - firstRow, rays = rows * columns;
  const BBox& box = grid.bbox;
  const double periodX = box.x1 - box.x0, periodY = box.y1 - box.y0;
  // The walk's step across a side: +1 or -1 by the direction (a direction
  // parallel to a side never crosses it).
  const int stepX = sun.x > 0 ? 1 : -1, stepY = sun.y > 0 ? 1 : -1;
  const bool crossesX = sun.x != 0, crossesY = sun.y != 0;

  std::vector<Best> best(kShifts * rays);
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
    double px0[3], py0[3];
    for (int k = 0; k < 3; ++k) {
      const double s = (top - vz[k]) / sun.z;  // back along the sun to the lattice's plane
      px0[k] = vx[k] + s * sun.x, py0[k] = vy[k] + s * sun.y;
    }
    for (int shift = 0; shift < kShifts; ++shift) {
      if (((shift & 1) && !crossesX) || ((shift & 2) && !crossesY)) continue;
      // A ray whose origin, moved by the shift, meets the facet starts from
      // the facet's projection moved the other way.
      double px[3], py[3];
      double x0 = 1e300, x1 = -1e300;
      for (int k = 0; k < 3; ++k) {
        px[k] = px0[k] + ((shift & 1) ? periodX * stepX : 0.0);
        py[k] = py0[k] + ((shift & 2) ? periodY * stepY : 0.0);
        x0 = std::min(x0, px[k]), x1 = std::max(x1, px[k]);
      }
      if (x1 + kWiden < rowLow || x0 - kWiden > rowHigh) continue;  // not over these rows
      std::size_t i0, i1;
      indicesWithin(xs, x0 - kWiden, x1 + kWiden, i0, i1);
      i0 = std::max(i0, firstRow), i1 = std::min(i1, lastRow);
      for (std::size_t i = i0; i < i1; ++i) {
        // The columns the projected facet covers on the strip of this row,
        // widened: a superset of those whose rays its test can accept.
        double y0, y1;
        spanOnStrip(px, py, xs[i] - kWiden, xs[i] + kWiden, y0, y1);
        std::size_t j0, j1;
        indicesWithin(ys, y0 - kWiden, y1 + kWiden, j0, j1);
        for (std::size_t j = j0; j < j1; ++j) {
          const Point3D o = shiftedOrigin(Point3D(xs[i], ys[j], top), shift, periodX, stepX, periodY, stepY);
          double t;
          if (!e.hit(Ray(o, sun, 0), t)) continue;
          Best& b = best[shift * rays + (i - firstRow) * columns + j];
          if (b.hits == 0 || t < b.t) {
            b.t = t, b.facet = static_cast<std::uint32_t>(f), b.hits = 1;
          } else if (t == b.t) {
            b.hits = 2;
          }
        }
      }
    }
  }

  // Each ray's answer: the segments of its path between wraps, in order;
  // the first with a hit decides, as the walk would find it.
  auto wellInsideSides = [&box](double x, double y) {
    return box.x0 + kGap < x && x < box.x1 - kGap && box.y0 + kGap < y && y < box.y1 - kGap;
  };
  const double tBottom = (box.z0 - top) / sun.z;
  // Distances along the ray from one side crossing to the next.
  const double everyX = crossesX ? periodX / std::fabs(sun.x) : 1e300;
  const double everyY = crossesY ? periodY / std::fabs(sun.y) : 1e300;
  const double tieGap = 2 * kGap;  // crossings this close (in ray length): a corner, left to the walk
  out.assign(rays, ProjectedHit());
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      const std::size_t r = i * columns + j;
      ProjectedHit& h = out[r];
      const Point3D origin(xs[firstRow + i], ys[j], top);
      double nextX = crossesX ? ((stepX > 0 ? box.x1 : box.x0) - origin.x) / sun.x : 1e300;
      double nextY = crossesY ? ((stepY > 0 ? box.y1 : box.y0) - origin.y) / sun.y : 1e300;
      int shift = 0;
      for (;;) {
        const Point3D o = shiftedOrigin(origin, shift, periodX, stepX, periodY, stepY);
        const Best& b = best[shift * rays + r];
        if (b.hits == 2) break;  // a tie: the walk's list order decides
        if (b.hits == 1) {
          const Point3D p(o.x + b.t * sun.x, o.y + b.t * sun.y, o.z + b.t * sun.z);
          if (wellInsideSides(p.x, p.y) && grid.wellInsideCell(p, kGap)) {
            h.answer = ProjectedHit::Answer::Hit;
            h.facet = b.facet;
            h.t = b.t;
            h.shift = static_cast<std::uint8_t>(shift);
          }
          break;
        }
        const double crossing = std::min(nextX, nextY);
        if (crossing >= tBottom) {
          const double x = o.x + tBottom * sun.x, y = o.y + tBottom * sun.y;
          if (wellInsideSides(x, y) && tBottom - crossing < -tieGap) {
            h.answer = ProjectedHit::Answer::Bottom;
            h.shift = static_cast<std::uint8_t>(shift);
          }
          break;
        }
        if (std::fabs(nextX - nextY) < tieGap) break;
        const int axis = nextX < nextY ? 1 : 2;
        if (shift & axis) break;  // a second wrap on the same axis: the walk's
        shift |= axis;
        (axis == 1 ? nextX : nextY) += axis == 1 ? everyX : everyY;
      }
    }
  }
}

Point3D ProjectedHit::origin(const Point3D& latticeOrigin, const Grid& grid, const Vector3D& sun) const {
  const double periodX = grid.bbox.x1 - grid.bbox.x0, periodY = grid.bbox.y1 - grid.bbox.y0;
  return shiftedOrigin(latticeOrigin, shift, periodX, sun.x > 0 ? 1 : -1, periodY, sun.y > 0 ? 1 : -1);
}
