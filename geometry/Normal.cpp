#include "geometry/Normal.h"

#include <cmath>

Normal& Normal::operator=(const Vector3D& v) {
  x = v.x;
  y = v.y;
  z = v.z;
  return *this;
}

Normal& Normal::operator=(const Point3D& p) {
  x = p.x;
  y = p.y;
  z = p.z;
  return *this;
}

void Normal::normalize() {
  double len = std::sqrt(x * x + y * y + z * z);
  x /= len;
  y /= len;
  z /= len;
}
