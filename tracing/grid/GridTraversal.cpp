// The walk of a light ray through the grid (a 3D DDA over uniform cells) to
// the nearest facet it meets. The canopy repeats without end in x and y: a
// ray leaving through a side face comes back through the opposite one; only
// the top and the bottom end it.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "shared/Constants.h"
#include "shared/Helpers.h"
#include "tracing/grid/Grid.h"

namespace {

// How the walk advances along one axis: the parameter of the next cell
// boundary, the cell step, the index that means "left the box", and the index
// to re-enter at on the far side.
struct AxisWalk {
  double next;
  double delta;
  int step;
  int stop;
  int wrap;
};

AxisWalk axisWalk(double direction, double tmin, double delta, int index, int count) {
  AxisWalk w;
  w.delta = delta;
  if (direction > 0) {
    w.next = tmin + (index + 1) * delta;
    w.step = 1;
    w.stop = count;
    w.wrap = 0;
  } else {
    w.next = tmin + (count - index) * delta;
    w.step = -1;
    w.stop = -1;
    w.wrap = count - 1;
  }
  // Parallel to the slab: this axis's boundaries are never crossed.
  if (direction == 0) {
    w.next = kHugeValue;
    w.step = -1;
    w.stop = -1;
    w.wrap = count - 1;
  }
  return w;
}

}  // namespace

Grid::RayEnd Grid::walk(Ray& ray, Hit& hit) const {
  // A horizontal ray never reaches the top or the bottom and would wrap
  // round for ever.
  if (ray.direction.z == 0) return RayEnd::Horizontal;

  const double ox = ray.origin.x, oy = ray.origin.y, oz = ray.origin.z;
  const double dx = ray.direction.x, dy = ray.direction.y, dz = ray.direction.z;

  // Where the ray enters and leaves the box.
  double tx_min, tx_max, ty_min, ty_max, tz_min, tz_max;
  slabParameters(ox, dx, bbox.x0, bbox.x1, tx_min, tx_max);
  slabParameters(oy, dy, bbox.y0, bbox.y1, ty_min, ty_max);
  slabParameters(oz, dz, bbox.z0, bbox.z1, tz_min, tz_max);

  double t0 = (tx_min > ty_min) ? tx_min : ty_min;
  if (tz_min > t0) t0 = tz_min;
  double t1 = (ty_max > tx_max) ? tx_max : ty_max;
  if (t1 > tz_max) t1 = tz_max;
  if (t0 > t1) return RayEnd::Missed;

  // Starting cell: the origin's own when it lies strictly inside the box,
  // else the one where the ray enters. Indices over the margin box.
  const Point3D q = bbox.inside(ray.origin) ? ray.origin : ray.origin + t0 * ray.direction;
  int ix = clamp(nx * (q.x - bbox.x0) / (bbox.x1 - bbox.x0), 0, nx - 1);
  int iy = clamp(ny * (q.y - bbox.y0) / (bbox.y1 - bbox.y0), 0, ny - 1);
  int iz = clamp(nz * (q.z - bbox.z0) / (bbox.z1 - bbox.z0), 0, nz - 1);

  AxisWalk x = axisWalk(dx, tx_min, (tx_max - tx_min) / nx, ix, nx);
  AxisWalk y = axisWalk(dy, ty_min, (ty_max - ty_min) / ny, iy, ny);
  AxisWalk z = axisWalk(dz, tz_min, (tz_max - tz_min) / nz, iz, nz);

  // The period of the repeating canopy is the margin box's width.
  const double periodX = bbox.x1 - bbox.x0;
  const double periodY = bbox.y1 - bbox.y0;

  int found = -1;
  int wraps = 0;
  double tmin = kHugeValue;
  // The cell's position, kept up to date by its strides instead of being
  // formed from the three indices at every step.
  const long strideY = nx, strideZ = static_cast<long>(nx) * ny;
  long k = static_cast<long>(cell_index(ix, iy, iz));
  for (;;) {
    // Step across the nearest cell boundary. x only when strictly first; on
    // a tie between x and y, y goes first; on a tie with z, z goes first.
    // A hit counts only when it lies before the ray leaves this cell: a
    // facet listed here may be met further on, where a nearer one can still
    // come first.
    const std::size_t cell = static_cast<std::size_t>(k);
    if (x.next < y.next && x.next < z.next) {
      if (cells.occupied(cell) && (found = nearest_in_cell(cell, ray, tmin)) >= 0 && tmin < x.next) break;
      x.next += x.delta;
      ix += x.step;
      k += x.step;
      if (ix == x.stop) {
        if (++wraps > kMaxWraps) return RayEnd::WrapLimit;
        // Move the ray one period back so that origin + t * direction is
        // the periodic image of the point it would reach: every parameter
        // computed above stays valid.
        ray.origin.x -= periodX * x.step;
        k += x.wrap - ix;
        ix = x.wrap;
      }
    } else if (y.next < z.next) {
      if (cells.occupied(cell) && (found = nearest_in_cell(cell, ray, tmin)) >= 0 && tmin < y.next) break;
      y.next += y.delta;
      iy += y.step;
      k += y.step * strideY;
      if (iy == y.stop) {
        if (++wraps > kMaxWraps) return RayEnd::WrapLimit;
        ray.origin.y -= periodY * y.step;
        k += (y.wrap - iy) * strideY;
        iy = y.wrap;
      }
    } else {
      if (cells.occupied(cell) && (found = nearest_in_cell(cell, ray, tmin)) >= 0 && tmin < z.next) break;
      z.next += z.delta;
      iz += z.step;
      k += z.step * strideZ;
      // Left through the bottom or the top.
      if (iz == z.stop) return z.step > 0 ? RayEnd::Top : RayEnd::Bottom;
    }
  }

  hit.facet = static_cast<std::size_t>(found);
  hit.t = tmin;
  hit.face = (ray.direction * walkFacets[hit.facet].normal < 0) ? 1 : -1;
  return RayEnd::Hit;
}

bool Grid::wellInsideCell(const Point3D& p, double gap) const {
  // The walk's cells divide the margin box evenly; the facets were placed
  // on the box without its margin, whose cell faces lie up to the margin
  // (kEpsilon) away, so `gap` should exceed it.
  const double lower[3] = {bbox.x0, bbox.y0, bbox.z0}, upper[3] = {bbox.x1, bbox.y1, bbox.z1};
  const double at[3] = {p.x, p.y, p.z};
  const int counts[3] = {nx, ny, nz};
  for (int a = 0; a < 3; ++a) {
    const double width = (upper[a] - lower[a]) / counts[a];
    const double u = (at[a] - lower[a]) / width;
    if (!(u > 0 && u < counts[a])) return false;
    const double fromFace = (u - std::floor(u)) * width;
    if (!(fromFace > gap && width - fromFace > gap)) return false;
  }
  return true;
}

int Grid::nearest_in_cell(std::size_t cell, const Ray& ray, double& tmin) const {
  // Local copies: the compiler cannot tell that tmin is not part of the ray,
  // and would read the ray again after every store to it.
  const Ray r = ray;
  double nearestT = kHugeValue;
  int nearest = -1;
  const std::uint32_t* f = cells.begin(cell);
  const std::uint32_t* const last = cells.end(cell);
  // Two facets at a time, then the odd one; in list order, so that of two
  // facets at the same distance the earlier still wins.
  for (; last - f >= 2; f += 2) {
    bool hit[2];
    double t[2];
    hitBoth(walkFacets[f[0]].edges, walkFacets[f[1]].edges, r, hit, t);
    for (int k = 0; k < 2; ++k) {
      if (hit[k] && nearestT > t[k]) {
        nearestT = t[k];
        nearest = static_cast<int>(f[k]);
      }
    }
  }
  if (f != last) {
    double t;
    if (walkFacets[*f].edges.hit(r, t) && nearestT > t) {
      nearestT = t;
      nearest = static_cast<int>(*f);
    }
  }
  tmin = nearestT;
  return nearest;
}
