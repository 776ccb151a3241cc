#pragma once
// Stream mode's ray engine: one bounding volume hierarchy (Embree 3) over
// the canopy's facets, instead of the grid's cells. Embree finds, in single
// precision, the facets a ray may meet (each facet a triangle enlarged a
// little beyond single precision's rounding, so that none the model's test
// would meet is missed); every one of them is then tested with the model's
// own facet test in double precision, the nearest kept (of two at the same
// distance the earlier in the canopy, as the grid keeps it), so a facet
// edge or rounding far from the origin cannot book light on the wrong
// facet. The box repeats as in the grid's walk: a ray that leaves through a
// side comes back through the opposite one, its origin moved back by one
// period. There is no cell count to outgrow.
//
// Built only when Embree 3 was found as the project was configured; the
// functions below then say so, and the run keeps to the grid.

#include <memory>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "tracing/grid/RayEngine.h"

// Whether this build has the BVH engine.
bool bvhEngineBuilt();

// The BVH over the facets that lie within the box p0..p1 (cm), as the grid
// holds them, built on `threads` threads; null in a build without it. The
// engine copies what it reads of the facets, and the optics the tracer
// reads of the facet met, which it hands over with the hit.
std::unique_ptr<RayEngine> makeBvhEngine(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1,
                                         int threads);
