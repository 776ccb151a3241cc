#pragma once
// A surface normal; unit length only after normalize().

#include "geometry/Point3D.h"
#include "geometry/Vector3D.h"

class Normal {
 public:
  double x, y, z;

  Normal() : x(0), y(0), z(0) {}
  Normal(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Normal(const Normal& n) = default;
  Normal(const Vector3D& v) : x(v.x), y(v.y), z(v.z) {}

  Normal& operator=(const Normal& n) = default;
  Normal& operator=(const Vector3D& v);
  Normal& operator=(const Point3D& p);

  void normalize();
};
