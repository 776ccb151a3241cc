/*
 * Sends the origins in order through one light tracer and reports the time and the ray counts. The
 * results table, random sequence and tracer are new on each call, so nothing carries over from an
 * earlier lattice, and the booked light is dropped on return.
 */
#include "bench/DirectLattice.h"

#include <chrono>

#include "geometry/FacetResults.h"
#include "geometry/Ray.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/rays/LightTracer.h"

LatticeTraceFigures traceDirectLattice(const Grid& grid, const std::vector<Triangle>& facets,
                                       const std::vector<Point3D>& origins, const Vector3D& direction, double flux,
                                       double rayArea) {
  LatticeTraceFigures figures;
  FacetResults results(facets.size(), 1);
  RandomSequence random;  // never seeded, as in a run
  Log log(true);
  LightTracer tracer(grid, facets, results, random, rayArea, log);
  // The clock starts after the table and tracer are set up, so it covers tracing alone.
  const auto start = std::chrono::steady_clock::now();
  for (const Point3D& origin : origins) tracer.trace(Ray(origin, direction, flux), 0, LightType::Direct);
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.latticeRays = origins.size();
  figures.tracedRays = tracer.tracedRays();
  return figures;
}
