/*
 * Builds grids over small hand-made canopies and checks how they are laid out: the number of cells
 * per axis, the widened box, and which cells list which facet. Most cases fill a Scene, pass its
 * facets and a box to Grid, and read the cells back through cellsListing. The last one sends a ray
 * through, because the order inside a cell decides which of two equally distant facets is met.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/grid/Grid.h"

namespace {

// `count` small facets in the middle of the box: only their number matters.
void addSmallFacets(Scene& scene, int count, const Point3D& centre) {
  for (int k = 0; k < count; ++k) {
    scene.add(centre, Point3D(centre.x + 0.1, centre.y, centre.z), Point3D(centre.x, centre.y + 0.1, centre.z));
  }
}

// The cells (ix, iy, iz) that list facet f.
std::vector<std::vector<int>> cellsListing(const Grid& grid, std::size_t f) {
  // The cells come out with z slowest and x fastest, and vector equality heeds order, so expected
  // lists must be written the same way. A cell that listed f twice would appear twice here.
  std::vector<std::vector<int>> found;
  for (int iz = 0; iz < grid.nz; ++iz)
    for (int iy = 0; iy < grid.ny; ++iy)
      for (int ix = 0; ix < grid.nx; ++ix) {
        for (std::size_t listed : grid.cell_facets(ix, iy, iz))
          if (listed == f) found.push_back({ix, iy, iz});
      }
  return found;
}

}  // namespace

TEST(Grid, CellCountsFollowTheSinglePrecisionSteps) {
  struct Case { double wx, wy, wz; int facets, nx, ny, nz; };
  // The expected counts fit 2 * width / s + 1 cut to an integer: for 2000 facets, 200 / 6.2996 + 1
  // = 32.7 gives 32 and 100 / 6.2996 + 1 = 16.9 gives 16. An infinite s leaves just the 1.
  const Case cases[] = {
      {10, 10, 10, 1000, 21, 21, 21},  // v = 1, s = 1
      {10, 10, 10, 1, 3, 3, 3},        // s = 9.999999 in float; a true third would give 2
      {100, 100, 50, 2000, 32, 32, 16},  // v = 250, s = 6.2996044
      {10, 10, 10, 0, 1, 1, 1},        // v and s infinite
  };
  for (const Case& c : cases) {
    Scene scene;
    addSmallFacets(scene, c.facets, Point3D(c.wx / 2, c.wy / 2, c.wz / 2));
    const Grid grid(scene.facets, Point3D(0, 0, 0), Point3D(c.wx, c.wy, c.wz));
    EXPECT_EQ(grid.nx, c.nx) << c.facets << " facets";
    EXPECT_EQ(grid.ny, c.ny) << c.facets << " facets";
    EXPECT_EQ(grid.nz, c.nz) << c.facets << " facets";
    EXPECT_EQ(grid.get_cells().size(), static_cast<std::size_t>(c.nx * c.ny * c.nz));
  }
}

TEST(Grid, WithNoFacetsTheGridIsOneEmptyCell) {
  const Grid grid({}, Point3D(0, 0, 0), Point3D(10, 10, 10));
  ASSERT_EQ(grid.get_cells().size(), 1u);
  EXPECT_EQ(grid.cells.count_in(0), 0u);
}

TEST(Grid, BoxIsWidenedByKEpsilonOnEverySide) {
  // Six different bounds, so that a mixed-up axis or side would show.
  const Grid grid({}, Point3D(-1, 2, 3), Point3D(4, 5, 6));
  EXPECT_EQ(grid.bbox.x0, -1 - kEpsilon);
  EXPECT_EQ(grid.bbox.x1, 4 + kEpsilon);
  EXPECT_EQ(grid.bbox.y0, 2 - kEpsilon);
  EXPECT_EQ(grid.bbox.y1, 5 + kEpsilon);
  EXPECT_EQ(grid.bbox.z0, 3 - kEpsilon);
  EXPECT_EQ(grid.bbox.z1, 6 + kEpsilon);
}

TEST(Grid, FacetOnTheLowerXFaceIsPlacedInTheFirstColumn) {
  Scene scene;
  const std::size_t onFace = scene.add(Point3D(0, 1, 1), Point3D(0, 2, 1), Point3D(0, 1, 2));
  const Grid grid(scene.facets, Point3D(0, 0, 0), Point3D(10, 10, 10));
  const std::vector<std::vector<int>> expected = {{0, 0, 0}};
  EXPECT_EQ(cellsListing(grid, onFace), expected);
}

TEST(Grid, FacetStickingOutOfTheBoxIsInNoCell) {
  Scene scene;
  // One vertex lies 0.001 beyond the upper x face, further than the widening by kEpsilon reaches.
  // The facet is left out whole, not clipped, though its other two vertices are inside.
  const std::size_t outside = scene.add(Point3D(9, 1, 1), Point3D(10.001, 2, 1), Point3D(9, 2, 2));
  const std::size_t inside = scene.add(Point3D(1, 1, 1), Point3D(2, 1, 1), Point3D(1, 2, 1));
  const Grid grid(scene.facets, Point3D(0, 0, 0), Point3D(10, 10, 10));
  EXPECT_TRUE(cellsListing(grid, outside).empty());
  EXPECT_FALSE(cellsListing(grid, inside).empty());
}

TEST(Grid, FacetSpanningCellBoundariesIsListedInEveryCellItsBoxOverlaps) {
  // Two facets: cells of 10/3 along each axis.
  Scene scene;
  // x from 3 to 4 straddles the boundary at 3.33, while y up to 2 and z = 1 stay in the first row
  // and layer.
  const std::size_t acrossX = scene.add(Point3D(3, 1, 1), Point3D(4, 1, 1), Point3D(3, 2, 1));
  // Straddles 3.33 in both x and y; z = 5 lies in the middle layer, 3.33 to 6.67, so the two
  // facets share no cell.
  const std::size_t acrossXY = scene.add(Point3D(3, 3, 5), Point3D(4, 3, 5), Point3D(3, 4, 5));
  const Grid grid(scene.facets, Point3D(0, 0, 0), Point3D(10, 10, 10));
  ASSERT_EQ(grid.nx, 3);

  const std::vector<std::vector<int>> expectX = {{0, 0, 0}, {1, 0, 0}};
  const std::vector<std::vector<int>> expectXY = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(cellsListing(grid, acrossX), expectX);
  EXPECT_EQ(cellsListing(grid, acrossXY), expectXY);
  for (std::size_t k = 0; k < grid.cells.size(); ++k) EXPECT_LE(grid.cells.count_in(k), 1u);
}

TEST(Grid, CellsListTheirFacetsInCanopyOrder) {
  Scene scene;
  scene.add(Point3D(1, 1, 1), Point3D(2, 1, 1), Point3D(1, 2, 1));
  scene.add(Point3D(1, 1, 2), Point3D(2, 1, 2), Point3D(1, 2, 2));
  // Both facets end at or below 2 on each axis, short of the first boundary at 3.33, so cell (0,
  // 0, 0) holds the pair.
  const Grid grid(scene.facets, Point3D(0, 0, 0), Point3D(10, 10, 10));
  const std::vector<std::size_t> expected = {0, 1};
  EXPECT_EQ(grid.cell_facets(0, 0, 0), expected);
}

TEST(Grid, OfTwoFacetsAtTheSameDistanceTheFirstInTheCellWins) {
  // The same triangle twice, the second one turned over.
  Scene scene;
  scene.add(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0));
  scene.add(Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 0, 0));
  const Grid grid(scene.facets, Point3D(-1, -1, -1), Point3D(2, 2, 2));
  // Falls from z = 1 to the plane z = 0, so both copies are met at t = 1 and only their order can
  // settle it.
  Ray ray(Point3D(0.25, 0.25, 1), Vector3D(0, 0, -1), 1);
  Grid::Hit hit;
  ASSERT_TRUE(grid.nearest_hit(ray, hit));
  EXPECT_EQ(hit.t, 1.0);
  EXPECT_EQ(hit.facet, 0u);
  EXPECT_EQ(hit.face, 1);  // the first one's normal points up, toward the ray
}
