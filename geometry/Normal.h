#pragma once
// A surface normal; unit length only after normalize(). It is made from a
// vector (a cross product of edges) and read as one only when asked.

#include "geometry/Vector3D.h"

class Normal {
 public:
  double x, y, z;

  Normal() : x(0), y(0), z(0) {}
  Normal(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Normal(const Normal& n) = default;
  explicit Normal(const Vector3D& v) : x(v.x), y(v.y), z(v.z) {}
  Normal& operator=(const Normal& n) = default;

  // The same three components as a direction.
  Vector3D toVector() const { return Vector3D(x, y, z); }

  void normalize();
};
