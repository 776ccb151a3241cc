#pragma once
// The whole tracing of one direct-light lattice through Grid::hit: the first
// facet, the booking and every scattered ray, as one hour of a run traces it.

#include <cstdint>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/Vector3D.h"
#include "tracing/Grid.h"

struct LatticeTraceFigures {
  double seconds = 0;
  std::uint64_t latticeRays = 0;
  std::uint64_t tracedRays = 0;  // Grid::hit calls, scattered rays included
};

// Light type 1 at hour index `hour`; `flux` per ray (umol s-1).
LatticeTraceFigures traceDirectLattice(const Grid& grid, const std::vector<Point3D>& origins,
                                       const Vector3D& direction, double flux, int hour);
