#pragma once
// Where light goes after it meets a leaf: five reflected rays sharing the
// reflected flux by the leaf's BRDF, and one random transmitted direction.
// Holds no data; every direction is drawn from the sequence it is given.

#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "shared/RandomSequence.h"

class LeafOptics {
 public:
  // The five reflected rays of `ray` absorbed by `facet` at `hitPoint`,
  // written into `out` (room for five): they carry Kr * ray.photonFlux in
  // all, shared by BRDF value. Returns 5, or 0 when that flux is not above
  // minFlux. The draws of the five directions are spent either way; the BRDF
  // is evaluated only for rays that are made.
  int reflect_rays(const Ray& ray, const Triangle& facet, const Point3D& hitPoint, double minFlux,
                   RandomSequence& random, Ray out[5]) const;
  // The same for a facet of unit normal `normal` and reflectance Kr.
  int reflect_rays(const Ray& ray, const Vector3D& normal, double Kr, const Point3D& hitPoint, double minFlux,
                   RandomSequence& random, Ray out[5]) const;

  // A random unit direction d with d . n < 0: the transmitted ray, with n
  // the facet's normal turned toward the incoming light.
  Vector3D get_transmit_dir(const Vector3D& n, RandomSequence& random) const;

  // Uniform in solid angle over the half of the sphere with out . n > 0
  // (reflect) or < 0 (through): rejection sampling, three draws (x, y, z) an
  // attempt.
  Vector3D randReflectRayDir(const Vector3D& n, RandomSequence& random) const;
  Vector3D randThroughRayDir(const Vector3D& n, RandomSequence& random) const;

  // Cook-Torrance BRDF for light leaving along L that arrived from V, on a
  // surface with unit normal N on V's side; unitless per steradian.
  double getfr(const Vector3D& L, const Vector3D& V, const Vector3D& N) const;
};
