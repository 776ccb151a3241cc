/*
 * Builds one Embree mesh holding the placed facets once per tile, then answers nearest-hit queries
 * on it and translates primitive numbers back to facets and tiles. No table of primitives is kept:
 * the constructor's loop order fixes the numbering, and facetOf inverts it by division. The two
 * must change together.
 */
#include "bench/EmbreeScene.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "shared/Constants.h"
#include "tracing/bvh/EmbreeRay.h"

EmbreeScene::EmbreeScene(const std::vector<Triangle>& facets, const CanopyBox& box, const TileRange& tiles,
                         RTCBuildQuality quality)
    : tiles_(tiles) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t j = 0; j < facets.size(); ++j) {
    // Keeps the canopy position, since skipping unplaced facets makes the copy number differ from
    // it.
    if (isPlaced(box, facets[j])) facetOfCopy_.push_back(static_cast<int>(j));
  }

  // One thread for the build as for the tracing.
  device_ = rtcNewDevice("threads=1");
  scene_ = rtcNewScene(device_);
  rtcSetSceneBuildQuality(scene_, quality);

  const std::size_t triangles = triangleCount();
  RTCGeometry mesh = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
  rtcSetGeometryBuildQuality(mesh, quality);
  // Triangles share no vertices: each has three of its own, nine floats, so primitive p uses
  // vertices 3p to 3p + 2.
  auto* vertex = static_cast<float*>(
      rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), 3 * triangles));
  auto* index = static_cast<unsigned*>(
      rtcSetNewGeometryBuffer(mesh, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), triangles));

  // The period of the repetition is the grid box's width, margins included.
  const CanopyBox g = gridBox(box);
  const double periodX = g.max_x - g.min_x, periodY = g.max_y - g.min_y;
  std::size_t prim = 0;
  // Rows of tiles outside, columns inside, facets innermost: primitive = tile x facets per tile +
  // copy, with tile counted along x first.
  for (int ty = tiles_.y0; ty <= tiles_.y1; ++ty) {
    for (int tx = tiles_.x0; tx <= tiles_.x1; ++tx) {
      // Shift in double, round once: a tile is the box's own facets moved.
      const double sx = tx * periodX, sy = ty * periodY;
      for (int j : facetOfCopy_) {
        const Triangle& f = facets[j];
        for (const Point3D* p : {&f.vertex1, &f.vertex2, &f.vertex3}) {
          *vertex++ = static_cast<float>(p->x + sx);
          *vertex++ = static_cast<float>(p->y + sy);
          *vertex++ = static_cast<float>(p->z);
        }
        for (int k = 0; k < 3; ++k) *index++ = static_cast<unsigned>(3 * prim + k);
        ++prim;
      }
    }
  }
  rtcCommitGeometry(mesh);
  rtcAttachGeometry(scene_, mesh);
  // The scene holds its own reference once the mesh is attached, so the local one can go.
  rtcReleaseGeometry(mesh);
  rtcCommitScene(scene_);
  buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

EmbreeScene::~EmbreeScene() {
  rtcReleaseScene(scene_);
  rtcReleaseDevice(device_);
}

unsigned EmbreeScene::intersect(const Point3D& origin, const Vector3D& direction) const {
  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  // The facet test of the grid takes distances from kEpsilon on.
  RTCRayHit r = embreeRay(origin, direction, static_cast<float>(kEpsilon), std::numeric_limits<float>::infinity());
  rtcIntersect1(scene_, &context, &r);
  return r.hit.geomID == RTC_INVALID_GEOMETRY_ID ? kMiss : r.hit.primID;
}

// Needs a primitive that intersect returned, not kMiss. With 1000 facets per tile and tiles -1 to
// 1 both ways, primitive 5007 is copy 7 of tile 5; 5 % 3 = 2 gives tx = 1 and 5 / 3 = 1 gives ty =
// 0.
FacetInTile EmbreeScene::facetOf(unsigned primitive) const {
  const std::size_t perTile = facetOfCopy_.size();
  const std::size_t tile = primitive / perTile;
  const int copy = static_cast<int>(primitive % perTile);
  return {facetOfCopy_[copy], tiles_.x0 + static_cast<int>(tile % tiles_.countX()),
          tiles_.y0 + static_cast<int>(tile / tiles_.countX())};
}
