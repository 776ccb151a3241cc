#include "bench/Lattice.h"

#include <cmath>

double latticeSpacing(const CanopyBox& box, int raysPerSide) {
  return std::sqrt((box.max_x - box.min_x) * (box.max_y - box.min_y)) / raysPerSide;
}

std::vector<Point3D> latticeOrigins(const CanopyBox& box, double nd) {
  std::vector<Point3D> origins;
  for (double x = box.min_x; x < box.max_x - nd; x += nd) {
    for (double y = box.min_y; y < box.max_y - nd; y += nd) origins.emplace_back(x, y, box.max_z);
  }
  return origins;
}
