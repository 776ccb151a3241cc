// Stream mode's lattice: its cells tile the whole box (the strip at the far
// sides included), every ray starts inside its own cell, where the seed
// puts it, and the rays' flux adds up to the light over the whole box.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "tracing/hours/StratifiedLattice.h"

namespace {

struct Box {
  double x0, x1, y0, y1, nd;
  std::size_t rows, columns;
};

}  // namespace

TEST(StratifiedLattice, CellsTileTheWholeBoxAndEachRayStartsInItsOwn) {
  const Box boxes[] = {
      {0, 40, 0, 40, 0.5, 80, 80},      // the spacing divides the box: whole cells only
      {0, 10, -3, 4.1, 0.75, 14, 10},   // cut short at the far sides
      {5, 5.2, 0, 1, 0.5, 1, 2},        // narrower than one cell
  };
  for (const Box& b : boxes) {
    const StratifiedLattice l(RayLattice{b.x0, b.x1, b.y0, b.y1, 7, b.nd});
    ASSERT_EQ(l.rows(), b.rows) << b.x1;
    ASSERT_EQ(l.columns(), b.columns) << b.y1;
    RandomSequence random;
    double flux = 0;
    for (std::size_t r = 0; r < l.rows(); ++r) {
      for (std::size_t c = 0; c < l.columns(); ++c) {
        const Point3D o = l.origin(random, 5, 2, 1, r, c);
        EXPECT_GE(o.x, b.x0 + r * b.nd);
        EXPECT_LT(o.x, std::min(b.x1, b.x0 + (r + 1) * b.nd));
        EXPECT_GE(o.y, b.y0 + c * b.nd);
        EXPECT_LT(o.y, std::min(b.y1, b.y0 + (c + 1) * b.nd));
        EXPECT_EQ(o.z, 7);
        flux += l.flux(2.0, r, c);
      }
    }
    // A whole cell carries 2: the light over the box is 2 per nd x nd.
    EXPECT_NEAR(flux, 2.0 * (b.x1 - b.x0) * (b.y1 - b.y0) / (b.nd * b.nd), 1e-9) << b.x1;
  }
}

TEST(StratifiedLattice, TheSeedMovesEveryRayAndTheSameSeedPutsItBack) {
  const StratifiedLattice l(RayLattice{0, 4, 0, 4, 1, 1});
  RandomSequence random;
  std::set<std::pair<double, double>> seen;
  for (const std::uint32_t seed : {1u, 2u, 1u}) {
    for (const std::uint32_t hour : {0u, 3u}) {
      for (const std::uint32_t lattice : {0u, 1u}) {
        const Point3D o = l.origin(random, seed, hour, lattice, 2, 3);
        seen.insert({o.x, o.y});
      }
    }
  }
  // Seed 1 twice, seed 2 once, each at two hours in two lattices.
  EXPECT_EQ(seen.size(), 8u);
}
