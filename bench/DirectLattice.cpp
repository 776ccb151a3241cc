#include "bench/DirectLattice.h"

#include <chrono>

#include "bench/HitCounter.h"
#include "shared/Constants.h"
#include "geometry/Ray.h"

LatticeTraceFigures traceDirectLattice(const Grid& grid, const std::vector<Point3D>& origins,
                                       const Vector3D& direction, double flux, int hour) {
  LatticeTraceFigures figures;
  Ray ray;
  ray.direction = direction;
  ray.photonFlux = flux;
  double tmin = kHugeValue;
  const std::uint64_t callsBefore = HitCounter::calls();
  const auto start = std::chrono::steady_clock::now();
  for (const Point3D& origin : origins) {
    ray.origin = origin;
    grid.hit(ray, tmin, hour, 1);
  }
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.latticeRays = origins.size();
  figures.tracedRays = HitCounter::calls() - callsBefore;
  return figures;
}
