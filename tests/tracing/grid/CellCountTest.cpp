#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tracing/grid/CellCount.h"
#include "tracing/grid/Grid.h"

TEST(CellCount, PredictsTheCountsTheGridBuilds) {
  struct Case { double x0, y0, z0, x1, y1, z1; int facets; };
  const Case cases[] = {
      {0, 0, 0, 10, 10, 10, 1},        // s = 9.999999 in float: 3 per axis
      {0, 0, 0, 10, 10, 10, 1000},     // 21 per axis
      {0, 0, 0, 100, 100, 50, 2000},   // 32, 32, 16
      {-1, -1, 0, 3, 3, 2, 3},         // the small end-to-end box
      {0, 0, 0, 40, 40, 59.5, 240},    // the small example
      {-5e3, 0, 0, 5e3, 1, 0.01, 7},   // long, narrow and flat
      {0, 0, 0, 10, 10, 10, 0},        // no facets: one cell
  };
  for (const Case& c : cases) {
    const Point3D lower(c.x0, c.y0, c.z0), upper(c.x1, c.y1, c.z1);
    const std::vector<Triangle> facets(static_cast<std::size_t>(c.facets), Triangle(lower, lower, lower));
    const CellCounts counts = predictCellCounts(lower, upper, c.facets);
    const Grid grid(facets, lower, upper);
    EXPECT_EQ(static_cast<int>(counts.x), grid.nx) << c.facets << " facets";
    EXPECT_EQ(static_cast<int>(counts.y), grid.ny) << c.facets << " facets";
    EXPECT_EQ(static_cast<int>(counts.z), grid.nz) << c.facets << " facets";
    EXPECT_EQ(totalCells(counts), static_cast<double>(grid.get_cells().size()));
  }
}

TEST(CellCount, ExtremeBoxesNeedMoreCellsThanTheRunBuilds) {
  // 2e9 cm long and 1e-9 cm high: the x count alone is about 2.9e9.
  const CellCounts elongated = predictCellCounts(Point3D(-1e9, -1, 0), Point3D(1e9, 3, 1e-9), 3);
  EXPECT_GT(elongated.x, 2.8e9f);
  EXPECT_FALSE(totalCells(elongated) < kMaxGridCells);
  // A height that rounds to 0 in float, or a width beyond the float range,
  // gives counts that are no numbers at all (0 / 0, inf / inf).
  const CellCounts thin = predictCellCounts(Point3D(0, 0, 0), Point3D(1, 1, 1e-50), 3);
  EXPECT_TRUE(std::isinf(thin.x));
  EXPECT_TRUE(std::isnan(thin.z));
  EXPECT_TRUE(std::isnan(totalCells(thin)));
  EXPECT_TRUE(std::isnan(totalCells(predictCellCounts(Point3D(0, 0, 0), Point3D(1e39, 1, 1), 3))));
  // About 400 cells per axis for 8 million facets in a cube: just inside;
  // 8.4 million would need 407 per axis, just beyond.
  EXPECT_TRUE(totalCells(predictCellCounts(Point3D(0, 0, 0), Point3D(1, 1, 1), 8000000)) < kMaxGridCells);
  EXPECT_FALSE(totalCells(predictCellCounts(Point3D(0, 0, 0), Point3D(1, 1, 1), 8400000)) < kMaxGridCells);
}
