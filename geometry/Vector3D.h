#pragma once
// A three-component direction or displacement; a plain value type. The
// bottom of the geometry: points and normals convert to and from it, it
// knows neither.

class Vector3D {
 public:
  double x, y, z;

  Vector3D() : x(0), y(0), z(0) {}
  Vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  Vector3D(const Vector3D& v) = default;
  Vector3D& operator=(const Vector3D& v) = default;

  double length() const;
  void normalize();
  Vector3D& hat();

  Vector3D operator-() const { return Vector3D(-x, -y, -z); }
  Vector3D operator+(const Vector3D& b) const { return Vector3D(x + b.x, y + b.y, z + b.z); }
  double operator*(const Vector3D& b) const { return x * b.x + y * b.y + z * b.z; }  // dot product
  Vector3D operator^(const Vector3D& b) const {                                       // cross product
    return Vector3D(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
  }
};

inline Vector3D operator*(double s, const Vector3D& v) { return Vector3D(s * v.x, s * v.y, s * v.z); }
