#pragma once
// First-hit throughput: the grid's nearest-facet search (Grid::nearest_hit,
// which books nothing and draws nothing) and, when built with Embree 3,
// rtcIntersect1 on the canopy tiled by its period, on the same rays, one
// thread each; and which facet each finds.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "bench/CanopySet.h"
#include "bench/TileRange.h"
#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "tracing/grid/Grid.h"

class EmbreeScene;

// The tiles a straight ray needs so that every path the grid wraps stays in
// them: from the top of the box to its bottom a ray moves height x tan(zenith)
// sideways; at least the eight neighbours of the box, more where the sun is low.
TileRange tilesFor(const CanopyBox& box, const Vector3D& direction);

struct FirstHitFigures {
  std::size_t rays = 0;
  double gridSeconds = 0;     // fastest of the repetitions
  double embreeSeconds = 0;   // fastest of the repetitions; 0 without Embree
  std::size_t same = 0;       // rays on which both find the same facet, or both none
  std::map<std::string, std::size_t> reasons;  // rays that differ, by why
  std::vector<std::string> listed;              // the first differing rays, one line each
};

// Traces `origins` (all with `direction`) `repetitions` times through each
// search, alternating, and compares the facets found. `grid` is built over
// `facets`; `scene` may be null.
FirstHitFigures measureFirstHit(const Grid& grid, const std::vector<Triangle>& facets, const EmbreeScene* scene,
                                const CanopyBox& box, const std::vector<Point3D>& origins, const Vector3D& direction,
                                int repetitions);
