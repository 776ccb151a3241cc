#pragma once
// A position in the canopy frame (+x north, +y west, +z up; cm).

#include "geometry/Vector3D.h"

class Point3D {
 public:
  double x, y, z;

  Point3D() : x(0), y(0), z(0) {}
  Point3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Point3D(const Point3D& p) = default;
  Point3D& operator=(const Point3D& p) = default;

  Point3D operator+(const Vector3D& v) const { return Point3D(x + v.x, y + v.y, z + v.z); }
  Vector3D operator-(const Point3D& q) const { return Vector3D(x - q.x, y - q.y, z - q.z); }
};
