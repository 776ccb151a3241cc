// The walk-ahead threads give every ray exactly the walk the grid gives it
// here, whatever the order the answers are taken in and however full the
// slots are.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shared/RandomSequence.h"
#include "tracing/grid/Grid.h"
#include "tracing/grid/WalkAhead.h"
#include "validation/RandomCanopy.h"

namespace {

struct Walked {
  Grid::RayEnd end;
  Grid::Hit hit;
  Ray ray;
};

Walked walkHere(const Grid& grid, Ray ray) {
  Walked w;
  w.end = grid.walk(ray, w.hit);
  w.ray = ray;
  return w;
}

void expectSame(const Walked& a, const Walked& b, std::size_t k) {
  ASSERT_EQ(a.end, b.end) << "ray " << k;
  EXPECT_EQ(a.ray.origin.x, b.ray.origin.x) << "ray " << k;  // moved by the same wraps
  EXPECT_EQ(a.ray.origin.y, b.ray.origin.y) << "ray " << k;
  if (a.end != Grid::RayEnd::Hit) return;
  EXPECT_EQ(a.hit.facet, b.hit.facet) << "ray " << k;
  EXPECT_EQ(a.hit.t, b.hit.t) << "ray " << k;
  EXPECT_EQ(a.hit.face, b.hit.face) << "ray " << k;
}

// Rays from inside and above a random canopy in all directions, some close
// to horizontal so that they wrap round the repeating canopy.
std::vector<Ray> someRays(int count) {
  RandomSequence random(3);
  std::vector<Ray> rays;
  for (int k = 0; k < count; ++k) {
    const double x = 20 + 19 * random.nextSigned(), y = 20 + 19 * random.nextSigned();
    const double z = 6 + 5 * random.nextSigned();
    Vector3D d(random.nextSigned(), random.nextSigned(), (k % 7 == 0 ? 0.02 : 1) * random.nextSigned());
    d.normalize();
    rays.emplace_back(Point3D(x, y, z), d, 1.0);
  }
  return rays;
}

}  // namespace

TEST(WalkAhead, GivesEveryRayTheGridsOwnWalkInAnyOrderOfTaking) {
  RandomCanopyPlan plan;
  plan.lai = 3;
  const std::vector<Triangle> facets = randomCanopy(plan);
  const Grid grid(facets, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  const std::vector<Ray> rays = someRays(static_cast<int>(WalkAhead::kSlots) + 900);

  for (int workers : {1, 3}) {
    WalkAhead ahead(grid, workers);
    std::vector<long> tickets;
    for (const Ray& r : rays) tickets.push_back(ahead.post(r));
    // Taken last first, as a deep bounce takes its siblings' walks after
    // its own; a ray without a ticket is walked by the caller.
    int hits = 0;
    for (std::size_t k = rays.size(); k-- > 0;) {
      const Walked here = walkHere(grid, rays[k]);
      Walked there;
      there.ray = rays[k];
      there.end = tickets[k] >= 0 ? ahead.take(tickets[k], there.ray, there.hit) : grid.walk(there.ray, there.hit);
      expectSame(here, there, k);
      hits += here.end == Grid::RayEnd::Hit;
    }
    EXPECT_GT(hits, 1000);
    // More rays than slots were posted before any was taken: those beyond
    // got no ticket instead of overwriting an answer.
    for (std::size_t k = 0; k < rays.size(); ++k) {
      EXPECT_EQ(tickets[k] >= 0, k < static_cast<std::size_t>(WalkAhead::kSlots)) << "ray " << k;
    }
    // Every slot is free again.
    const long ticket = ahead.post(rays[0]);
    ASSERT_GE(ticket, 0);
    Walked there;
    there.ray = rays[0];
    there.end = ahead.take(ticket, there.ray, there.hit);
    expectSame(walkHere(grid, rays[0]), there, 0);
  }
}
