/*
 * Length and in-place scaling to unit length; hat() also returns the vector, for chaining.
 */
#include "geometry/Vector3D.h"

#include <cmath>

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
