/*
 * Derives the spacing and start points of a bench lattice; RayLattice supplies the coordinates.
 */
#include "bench/Lattice.h"

#include <cmath>

#include "tracing/rays/LightTracer.h"

// A 200 x 50 cm box at 100 rays per side gives sqrt(10000) / 100 = 1 cm.
double latticeSpacing(const CanopyBox& box, int raysPerSide) {
  return std::sqrt((box.max_x - box.min_x) * (box.max_y - box.min_y)) / raysPerSide;
}

std::vector<Point3D> latticeOrigins(const CanopyBox& box, double nd) {
  const RayLattice lattice{box.min_x, box.max_x, box.min_y, box.max_y, box.max_z, nd};
  std::vector<Point3D> origins;
  for (const double x : lattice.rowXs()) {
    for (const double y : lattice.columnYs()) origins.emplace_back(x, y, box.max_z);
  }
  return origins;
}
