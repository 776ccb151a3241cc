#pragma once
// A position in the canopy frame (+x north, +y west, +z up; cm). It turns
// into its position vector and back only when asked, so that a point is
// never taken for a direction by accident.

#include "geometry/Vector3D.h"

class Point3D {
 public:
  double x, y, z;

  Point3D() : x(0), y(0), z(0) {}
  Point3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Point3D(const Point3D& p) = default;
  // The point at displacement v from the origin.
  explicit Point3D(const Vector3D& v) : x(v.x), y(v.y), z(v.z) {}
  Point3D& operator=(const Point3D& p) = default;

  // The displacement from the origin to this point.
  Vector3D toVector() const { return Vector3D(x, y, z); }

  Point3D operator+(const Vector3D& v) const { return Point3D(x + v.x, y + v.y, z + v.z); }
  Vector3D operator-(const Point3D& q) const { return Vector3D(x - q.x, y - q.y, z - q.z); }
};
