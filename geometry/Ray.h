#pragma once
// A light ray: where it starts, where it goes (unit vector) and the photon
// flux it carries (umol s-1).

#include "geometry/Point3D.h"
#include "geometry/Vector3D.h"

class Ray {
 public:
  Point3D origin;
  Vector3D direction;
  double photonFlux;

  Ray() : origin(0, 0, 0), direction(0, 0, 1), photonFlux(0) {}
  Ray(const Point3D& o, const Vector3D& d, double flux) : origin(o), direction(d), photonFlux(flux) {}
  Ray(const Ray& r) = default;
  explicit Ray(const Ray* r) : origin(r->origin), direction(r->direction), photonFlux(r->photonFlux) {}
  Ray& operator=(const Ray& r) = default;
};
