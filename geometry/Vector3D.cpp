#include "geometry/Vector3D.h"

#include <cmath>

#include "geometry/Normal.h"
#include "geometry/Point3D.h"

Vector3D::Vector3D(const Normal& n) : x(n.x), y(n.y), z(n.z) {}
Vector3D::Vector3D(const Point3D& p) : x(p.x), y(p.y), z(p.z) {}

Vector3D& Vector3D::operator=(const Normal& n) {
  x = n.x;
  y = n.y;
  z = n.z;
  return *this;
}

Vector3D& Vector3D::operator=(const Point3D& p) {
  x = p.x;
  y = p.y;
  z = p.z;
  return *this;
}

double Vector3D::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector3D::normalize() {
  double len = length();
  x /= len;
  y /= len;
  z /= len;
}

Vector3D& Vector3D::hat() {
  normalize();
  return *this;
}

double operator*(const Vector3D& v, const Normal& n) { return v.x * n.x + v.y * n.y + v.z * n.z; }
