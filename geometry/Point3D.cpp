/*
 * Straight-line distance between two points, the same whichever one is asked.
 */
#include "geometry/Point3D.h"

#include <cmath>

double Point3D::distance(const Point3D& q) const {
  double dx = x - q.x, dy = y - q.y, dz = z - q.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
