#pragma once
// Where light goes after it meets a leaf: five reflected rays sharing the
// reflected flux by a BRDF, and one random transmitted direction.

#include <vector>

#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"

class LeafOptics {
 public:
  LeafOptics() = default;
  virtual ~LeafOptics() = default;

  // Appends five rays from facet->hitPoint carrying Kr * ray.photonFlux in
  // all, or none when that is not above minFlux; spends the draws of five
  // directions either way. Recomputes the facet's normal first.
  void get_reflect_dir_2(Ray ray, Triangle* facet, std::vector<Ray*>& scattered, double minFlux) const;

  // The same five rays written into `out` (room for five), with the normal
  // as the facet holds it; returns 5, or 0 when none are made. The draws of
  // the five directions are spent either way; the BRDF is evaluated only
  // for rays that are made.
  int reflect_rays(const Ray& ray, const Triangle& facet, double minFlux, Ray out[5]) const;

  // A random unit direction d with d . n < 0; incoming is not used.
  Vector3D get_transmit_dir(Vector3D incoming, Vector3D n) const;

  // Random unit direction with out . n > 0 (reflect) or < 0 (through).
  void randReflectRayDir(Vector3D n, Vector3D& out) const;
  void randThroughRayDir(Vector3D n, Vector3D& out) const;

  // Cook-Torrance BRDF for light leaving along L that arrived from V, on a
  // surface with unit normal N on V's side. The first argument has no effect.
  double getfr(double wavelength, Vector3D L, Vector3D V, Vector3D N) const;

  Vector3D vMidLine(Vector3D a, Vector3D b) const;  // (a + b) / |a + b|
  double vAngle(Vector3D a, Vector3D b) const;      // angle between a and b, radians
};
