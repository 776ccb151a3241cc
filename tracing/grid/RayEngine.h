#pragma once
// What the light tracer asks of a ray engine: the walk of one ray through
// the repeating canopy to the first facet it meets, and the box that
// repeats. The grid is one engine (the rand mode's, and its walk is the
// reference); the BVH of tracing/bvh is another, for stream mode.

#include <cstddef>
#include <vector>

#include "geometry/BBox.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "shared/Constants.h"

// What the tracer reads of the facet a ray met: its unit normal, Kr and Kt,
// the same values as the facet's own.
struct FacetOptics {
  Vector3D normal;
  double Kr = 0;
  double Kt = 0;
};

class RayEngine {
 public:
  // A ray that wraps round through the side faces more often than this in
  // one walk ends there: it would otherwise circle a near-horizontal path
  // for ever.
  static constexpr int kMaxWraps = 10000;

  // How a walk ended.
  enum class RayEnd { Hit, Top, Bottom, Missed, Horizontal, WrapLimit };

  // The facet a walk met: its position in the canopy, the ray parameter of
  // the hit and the face met (+1 front, -1 back). An engine that keeps a
  // copy of the facet's optics beside what its walk has just read points
  // to it, so that the tracer need not fetch the facet itself; null: read
  // them from the facet.
  struct Hit {
    std::size_t facet = 0;
    double t = 0;
    int face = 0;
    const FacetOptics* optics = nullptr;
  };

  virtual ~RayEngine() = default;

  // Walks the ray through the repeating canopy to the first facet it meets.
  // Draws nothing and books nothing; moves the ray's origin back by one
  // period on every wrap, so that origin + t * direction is the hit point.
  virtual RayEnd walk(Ray& ray, Hit& hit) const = 0;

  // The box p0..p1 widened by kEpsilon on every side: its widths are the
  // periods of the repeating canopy, its bottom the ground.
  virtual const BBox& box() const = 0;

  // The facets whose optics the engine hands over with its hits: the very
  // vector it was built from, or null when it hands over none. A tracer of
  // other facets (the same leaves with another band's optics) reads the
  // optics from its own.
  virtual const std::vector<Triangle>* opticsSource() const { return nullptr; }
};

// The box an engine walks over the simulation box p0..p1 (cm): widened by a
// small margin, so that rays starting exactly on the top face or facets
// lying on a side face are inside.
inline BBox engineBox(const Point3D& p0, const Point3D& p1) {
  return BBox(p0.x - kEpsilon, p1.x + kEpsilon, p0.y - kEpsilon, p1.y + kEpsilon, p0.z - kEpsilon, p1.z + kEpsilon);
}

// Whether an engine over `box` holds the facet: its padded bounding box lies
// within. A facet sticking out is left out, and no ray can meet it, though it
// stays in the result table.
inline bool holdsFacet(const BBox& box, const Triangle& facet) {
  const BBox b = facet.get_bounding_box();
  return !(b.x0 < box.x0 || b.y0 < box.y0 || b.z0 < box.z0 || b.x1 > box.x1 || b.y1 > box.y1 || b.z1 > box.z1);
}

// Entry and exit parameters of a ray on one axis's slab [lo, hi], every
// engine's the same. A zero direction component gives infinite parameters,
// signed like that zero.
inline void slabParameters(double origin, double direction, double lo, double hi, double& tmin, double& tmax) {
  const double a = 1.0 / direction;
  if (a >= 0) {
    tmin = (lo - origin) * a;
    tmax = (hi - origin) * a;
  } else {
    tmin = (hi - origin) * a;
    tmax = (lo - origin) * a;
  }
}
