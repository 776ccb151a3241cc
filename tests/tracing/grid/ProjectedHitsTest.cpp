// The projected first hits of a direct lattice against the walk of every
// one of its rays: where the projection answers, it gives the walk's facet,
// distance and face; it leaves few rays to the walk.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tracing/grid/Grid.h"
#include "tracing/rays/LightTracer.h"
#include "tracing/grid/ProjectedHits.h"
#include "validation/RandomCanopy.h"

TEST(ProjectedHits, AnswerAsTheWalkDoesForEverySunAndLeaveFewRaysToIt) {
  RandomCanopyPlan plan;
  plan.lai = 2.5;
  const std::vector<Triangle> facets = randomCanopy(plan);
  const Grid grid(facets, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  const RayLattice lattice{0, plan.side, 0, plan.side, plan.height, 0.37};
  const std::vector<double> xs = lattice.rowXs(), ys = lattice.columnYs();

  // Straight down, oblique, and low enough that many rays cross the side of
  // the box before they meet a leaf (those go to the walk).
  for (const Vector3D& sunFrom : {Vector3D(0, 0, 1), Vector3D(0.3, -0.2, 0.9), Vector3D(-0.9, 0.5, 0.35)}) {
    Vector3D sun = -sunFrom;
    sun.normalize();
    std::vector<ProjectedHit> answers;
    // Two blocks of rows, so that a facet over both is found in each.
    const std::size_t half = xs.size() / 2;
    long answered = 0, hits = 0, rays = 0, wrapped = 0;
    for (const std::size_t first : {std::size_t(0), half}) {
      const std::size_t last = first == 0 ? half : xs.size();
      projectedHits(grid, xs, ys, plan.height, sun, first, last, answers);
      for (std::size_t i = first; i < last; ++i) {
        for (std::size_t j = 0; j < ys.size(); ++j, ++rays) {
          const ProjectedHit& a = answers[(i - first) * ys.size() + j];
          const Point3D start(xs[i], ys[j], plan.height);
          Ray ray(start, sun, 1);
          Grid::Hit hit;
          const Grid::RayEnd end = grid.walk(ray, hit);
          if (a.answer == ProjectedHit::Answer::Undecided) continue;
          ++answered;
          wrapped += a.shift != 0;
          // The origin as the walk left it, moved back by its wraps.
          const Point3D moved = a.origin(start, grid, sun);
          EXPECT_EQ(moved.x, ray.origin.x) << "ray " << i << ", " << j;
          EXPECT_EQ(moved.y, ray.origin.y) << "ray " << i << ", " << j;
          if (a.answer == ProjectedHit::Answer::Bottom) {
            EXPECT_EQ(end, Grid::RayEnd::Bottom) << "ray " << i << ", " << j;
            continue;
          }
          ++hits;
          ASSERT_EQ(end, Grid::RayEnd::Hit) << "ray " << i << ", " << j;
          EXPECT_EQ(a.facet, hit.facet);
          EXPECT_EQ(a.t, hit.t);
          EXPECT_EQ(grid.faceMet(a.facet, sun), hit.face);
        }
      }
    }
    EXPECT_GT(hits, rays / 2) << "sun " << sun.z;
    // Only rays too close to a cell face or a corner, or wrapping more
    // than once on an axis, are left to the walk.
    EXPECT_GT(answered, rays * 95 / 100) << "sun " << sun.z;
    if (sunFrom.z < 1) {
      EXPECT_GT(wrapped, rays / 20) << "sun " << sun.z;
    }
  }
}
