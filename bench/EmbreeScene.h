#pragma once
// The canopy as Embree 3 sees it for the first-hit comparison: the facets the
// grid lists, copied into one triangle mesh once per tile of a block of
// tiles, each tile shifted by whole periods of the repeating box. A ray that
// the grid wraps round through the side faces goes straight on here and
// meets the same facets in the neighbouring tiles. Single precision, as
// Embree stores its vertices.

#include <embree3/rtcore.h>

#include <cstddef>
#include <vector>

#include "bench/CanopySet.h"
#include "bench/TileRange.h"
#include "geometry/Point3D.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"

// A primitive of the scene: which facet (its position in the canopy), in which tile.
struct FacetInTile {
  int facet;
  int tx, ty;
};

class EmbreeScene {
 public:
  static constexpr unsigned kMiss = RTC_INVALID_GEOMETRY_ID;

  // `facets` the canopy's facets, `box` the canopy box (its grid box gives
  // the periods). Only facets the cells list are copied.
  // `quality`: Embree's build quality (high for the first-hit figures, whose
  // build is not timed; Embree's default, medium, for a whole process).
  EmbreeScene(const std::vector<Triangle>& facets, const CanopyBox& box, const TileRange& tiles,
              RTCBuildQuality quality = RTC_BUILD_QUALITY_HIGH);
  ~EmbreeScene();
  EmbreeScene(const EmbreeScene&) = delete;
  EmbreeScene& operator=(const EmbreeScene&) = delete;

  // rtcIntersect1 on one thread: the primitive met first beyond kEpsilon, or
  // kMiss.
  unsigned intersect(const Point3D& origin, const Vector3D& direction) const;

  FacetInTile facetOf(unsigned primitive) const;
  std::size_t triangleCount() const { return facetOfCopy_.size() * tileCount(); }
  double buildSeconds() const { return buildSeconds_; }

 private:
  std::size_t tileCount() const { return static_cast<std::size_t>(tiles_.countX()) * tiles_.countY(); }

  TileRange tiles_;
  std::vector<int> facetOfCopy_;  // canopy position of each copied facet, the same in every tile
  double buildSeconds_ = 0;
  RTCDevice device_ = nullptr;
  RTCScene scene_ = nullptr;
};
