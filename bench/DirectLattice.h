#pragma once
// The whole tracing of one direct-light lattice through the light tracer:
// the first facet, the booking and every scattered ray, as one hour of a run
// traces it.

#include <cstdint>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "tracing/grid/Grid.h"

struct LatticeTraceFigures {
  double seconds = 0;
  std::uint64_t latticeRays = 0;
  std::uint64_t tracedRays = 0;  // rays the light tracer traced, scattered rays included
};

// Direct light at hour index 0 of a results table of its own (one hour);
// `flux` per ray (umol s-1), `rayArea` the m2 one lattice ray stands for
// (nd * nd * 1e-4 in a run), also the cut-off flux of scattered rays.
// `grid` is built over `facets`.
LatticeTraceFigures traceDirectLattice(const Grid& grid, const std::vector<Triangle>& facets,
                                       const std::vector<Point3D>& origins, const Vector3D& direction, double flux,
                                       double rayArea);
