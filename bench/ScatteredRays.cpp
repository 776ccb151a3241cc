/*
 * Builds one set of scattered rays from a direct lattice and times the grid's walk and, where
 * built in, Embree on that same set. The untimed first walk records the expected facet of each ray
 * and splits the set into straight and wrapping rays. The timed searches then run on those sets,
 * and Embree's answers are compared with the recorded ones by position, so rays and answers must
 * stay in the same order.
 */
#include "bench/ScatteredRays.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/Lattice.h"
#include "shared/RandomSequence.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LeafOptics.h"
#ifdef CANOPYPS_HAVE_EMBREE
#include "bench/EmbreeScene.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Tiles on each side of the box in the tiled scene: a scattered ray that
// wraps further than this is met by Embree nowhere, and counted as differing.
constexpr int kTileReach = 3;

std::vector<Ray> scatteredRays(const Grid& grid, const std::vector<Triangle>& facets, const CanopyBox& box,
                               const SunHour& sun, double nd) {
  RandomSequence random;
  const LeafOptics optics;
  std::vector<Ray> rays;
  for (const Point3D& origin : latticeOrigins(box, nd)) {
    Ray ray(origin, sun.direction, 1.0);
    Grid::Hit hit;
    // The walk moves the ray's origin when it wraps, so the hit point below must use the origin as
    // the walk leaves it: hit.t is measured from there.
    if (grid.walk(ray, hit) != Grid::RayEnd::Hit) continue;
    const Triangle& facet = facets[hit.facet];
    const Point3D at = ray.origin + hit.t * ray.direction;
    Ray reflected[5];
    const int made = optics.reflect_rays(ray, facet, at, 0.0, random, reflected);
    // Only the first `made` entries were filled in and may be copied.
    rays.insert(rays.end(), reflected, reflected + made);
    Vector3D n = facet.normal.toVector();
    // Turns the normal against the incoming ray: for a ray going down, (0, 0, -1), a normal of (0,
    // 0, -1) has product 1 and becomes (0, 0, 1).
    if (n * ray.direction > 0) n = -n;
    rays.emplace_back(at, optics.get_transmit_dir(n, random), 1.0);
  }
  return rays;
}

// The fastest of `repetitions` passes of `pass`, seconds.
double fastest(int repetitions, const std::function<void()>& pass) {
  // Larger than any real pass, so the first one replaces it; with no repetitions it would be
  // returned as it is.
  double best = 1e300;
  for (int k = 0; k < repetitions; ++k) {
    const Clock::time_point start = Clock::now();
    pass();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

ScatteredRayRow measureScatteredRays(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                                     double nd, int repetitions) {
  ScatteredRayRow row;
  row.canopy = canopy.name;
  row.nd = nd;
  const LoadedCanopy loaded = loadGrid(canopy, parameters);
  const std::vector<Triangle>& facets = loaded.facets;
  const Grid& grid = *loaded.grid;
  const CanopyBox& box = canopy.box;
  row.facets = facets.size();
  const std::vector<Ray> rays = scatteredRays(grid, facets, box, sun, nd);
  row.rays = rays.size();

  // The walk's own answers, and which rays wrap (their origin is moved back).
  std::vector<long> walked(rays.size());
  std::vector<Ray> straight, wrapping;
  std::vector<long> straightWalked;
  for (std::size_t k = 0; k < rays.size(); ++k) {
    Ray r = rays[k];
    Grid::Hit hit;
    walked[k] = grid.walk(r, hit) == Grid::RayEnd::Hit ? static_cast<long>(hit.facet) : -1;
    // Exact comparison is intended: an origin that was not moved still holds the very same
    // numbers.
    const bool wrapped = r.origin.x != rays[k].origin.x || r.origin.y != rays[k].origin.y;
    (wrapped ? wrapping : straight).push_back(rays[k]);
    if (!wrapped) straightWalked.push_back(walked[k]);
  }
  row.wrapping = wrapping.size();

  // Every pass counts the rays that meet a facet, which the report prints:
  // no pass can be left out as unused.
  std::size_t meeting = 0;
  auto walkAll = [&](const std::vector<Ray>& set) {
    return fastest(repetitions, [&] {
      // Reset in each pass, so the count is that of one pass and not of all repetitions.
      meeting = 0;
      for (const Ray& ray : set) {
        Ray r = ray;
        Grid::Hit hit;
        meeting += grid.walk(r, hit) == Grid::RayEnd::Hit;
      }
    });
  };
  row.gridAll = walkAll(rays);
  // Must be read before the next walkAll, which overwrites the shared counter with that of its own
  // set.
  row.meeting = meeting;
  row.gridStraight = walkAll(straight);
  row.gridWrapping = walkAll(wrapping);

#ifdef CANOPYPS_HAVE_EMBREE
  row.embree = true;
  // Reach 3 on both sides plus the box itself gives 2 * 3 + 1 = 7 tiles per side.
  row.tiles = 2 * kTileReach + 1;
  auto meet = [](const EmbreeScene& scene, const std::vector<Ray>& set, const std::vector<long>& expected,
                 int repetitions, double& seconds, std::size_t& same) {
    std::vector<long> found(set.size());
    seconds = fastest(repetitions, [&] {
      for (std::size_t k = 0; k < set.size(); ++k) {
        const unsigned p = scene.intersect(set[k].origin, set[k].direction);
        // A miss becomes -1, as in the walk's answers, so two misses count as agreement.
        found[k] = p == EmbreeScene::kMiss ? -1 : scene.facetOf(p).facet;
      }
    });
    same = 0;
    for (std::size_t k = 0; k < set.size(); ++k) same += found[k] == expected[k];
  };
  {
    // The block frees the tiled scene before the single-canopy scene is built, so the two are not
    // in memory together.
    const EmbreeScene tiled(facets, box, TileRange{-kTileReach, kTileReach, -kTileReach, kTileReach});
    meet(tiled, rays, walked, repetitions, row.embreeTiled, row.sameTiled);
  }
  const EmbreeScene alone(facets, box, TileRange{0, 0, 0, 0});
  meet(alone, straight, straightWalked, repetitions, row.embreeStraight, row.sameStraight);
#endif
  return row;
}
