/*
 * Checks how the grid sizes its cells and sorts facets into them, and how a single cell picks the
 * facet a ray meets first. In the grid tests any facets are added before setup_cells gets the box,
 * because the cell size follows from the number of facets; counts and cell lists are read only
 * after that. The Compound tests need no grid: they fill one cell by hand and call hit on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/Compound.h"
#include "tracing/Grid.h"

namespace {

// `count` small facets in the middle of the box: only their number matters.
void addSmallFacets(Grid& grid, int count, const Point3D& centre) {
  for (int k = 0; k < count; ++k) {
    grid.add_triangle(makeFacet(centre, Point3D(centre.x + 0.1, centre.y, centre.z),
                                Point3D(centre.x, centre.y + 0.1, centre.z)));
  }
}

// The cells (ix, iy, iz) that list `facet`.
std::vector<std::vector<int>> cellsListing(const Grid& grid, const Triangle* facet) {
  std::vector<std::vector<int>> found;
  // x runs fastest, then y, then z, and expected lists must be written in that order: {1, 0, 1}
  // comes before {0, 1, 1}.
  for (int iz = 0; iz < grid.nz; ++iz)
    for (int iy = 0; iy < grid.ny; ++iy)
      for (int ix = 0; ix < grid.nx; ++ix) {
        // Facets are matched by address, so one listed twice in a cell is found twice and fails
        // the comparison.
        for (const Triangle* t : grid.cell_facets(ix, iy, iz))
          if (t == facet) found.push_back({ix, iy, iz});
      }
  return found;
}

}  // namespace

// The expected counts fit int(2 * w / s) + 1, where v is the box volume per facet and s its cube
// root. For the 100 x 100 x 50 box, 200 / 6.2996 = 31.7 gives 32 and 100 / 6.2996 = 15.9 gives 16.
// An infinite s makes the quotient 0, which leaves one cell per axis.
TEST(Grid, CellCountsFollowTheSinglePrecisionSteps) {
  struct Case { double wx, wy, wz; int facets, nx, ny, nz; };
  const Case cases[] = {
      {10, 10, 10, 1000, 21, 21, 21},  // v = 1, s = 1
      {10, 10, 10, 1, 3, 3, 3},        // s = 9.999999 in float; a true third would give 2
      {100, 100, 50, 2000, 32, 32, 16},  // v = 250, s = 6.2996044
      {10, 10, 10, 0, 1, 1, 1},        // v and s infinite
  };
  for (const Case& c : cases) {
    Grid grid(1);
    addSmallFacets(grid, c.facets, Point3D(c.wx / 2, c.wy / 2, c.wz / 2));
    grid.setup_cells(Point3D(0, 0, 0), Point3D(c.wx, c.wy, c.wz));
    EXPECT_EQ(grid.nx, c.nx) << c.facets << " facets";
    EXPECT_EQ(grid.ny, c.ny) << c.facets << " facets";
    EXPECT_EQ(grid.nz, c.nz) << c.facets << " facets";
    EXPECT_EQ(grid.get_cells().size(), static_cast<std::size_t>(c.nx * c.ny * c.nz));
  }
}

TEST(Grid, WithNoFacetsTheGridIsOneEmptyCell) {
  Grid grid(1);
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
  ASSERT_EQ(grid.get_cells().size(), 1u);
  EXPECT_EQ(grid.cells.count_in(0), 0u);
}

TEST(Grid, BoxIsWidenedByKEpsilonOnEverySide) {
  Grid grid(1);
  // The six bounds all differ, so a swapped axis or a wrong sign shows up.
  grid.setup_cells(Point3D(-1, 2, 3), Point3D(4, 5, 6));
  EXPECT_EQ(grid.bbox.x0, -1 - kEpsilon);
  EXPECT_EQ(grid.bbox.x1, 4 + kEpsilon);
  EXPECT_EQ(grid.bbox.y0, 2 - kEpsilon);
  EXPECT_EQ(grid.bbox.y1, 5 + kEpsilon);
  EXPECT_EQ(grid.bbox.z0, 3 - kEpsilon);
  EXPECT_EQ(grid.bbox.z1, 6 + kEpsilon);
}

TEST(Grid, FacetOnTheLowerXFaceIsPlacedInTheFirstColumn) {
  Grid grid(1);
  // The facet is flat in x and lies exactly on x = 0. With one facet the cells are 10/3 wide, so y
  // and z from 1 to 2 stay in the first cell too.
  Triangle* onFace = makeFacet(Point3D(0, 1, 1), Point3D(0, 2, 1), Point3D(0, 1, 2));
  grid.add_triangle(onFace);
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
  const std::vector<std::vector<int>> expected = {{0, 0, 0}};
  EXPECT_EQ(cellsListing(grid, onFace), expected);
}

TEST(Grid, FacetStickingOutOfTheBoxIsInNoCell) {
  Grid grid(1);
  // One vertex passes the upper x side by 0.001, more than the widening covers. That keeps the
  // whole facet out of the cells, although its other two vertices lie inside.
  Triangle* outside = makeFacet(Point3D(9, 1, 1), Point3D(10.001, 2, 1), Point3D(9, 2, 2));
  Triangle* inside = makeFacet(Point3D(1, 1, 1), Point3D(2, 1, 1), Point3D(1, 2, 1));
  grid.add_triangle(outside);
  grid.add_triangle(inside);
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
  EXPECT_TRUE(cellsListing(grid, outside).empty());
  EXPECT_FALSE(cellsListing(grid, inside).empty());
  EXPECT_EQ(grid.get_triangles().size(), 2u);  // it still belongs to the canopy
}

TEST(Grid, FacetSpanningCellBoundariesIsListedInEveryCellItsBoxOverlaps) {
  // Two facets: cells of 10/3 along each axis.
  Grid grid(1);
  // x from 3 to 4 straddles the boundary at 3.333, while y and z stay below it: two cells.
  Triangle* acrossX = makeFacet(Point3D(3, 1, 1), Point3D(4, 1, 1), Point3D(3, 2, 1));
  // Here y straddles 3.333 as well, and z = 5 falls in the middle layer from 3.333 to 6.667: four
  // cells.
  Triangle* acrossXY = makeFacet(Point3D(3, 3, 5), Point3D(4, 3, 5), Point3D(3, 4, 5));
  grid.add_triangle(acrossX);
  grid.add_triangle(acrossXY);
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
  // The lists below hold only for three cells per axis, so there is no point in going on with
  // another count.
  ASSERT_EQ(grid.nx, 3);

  const std::vector<std::vector<int>> expectX = {{0, 0, 0}, {1, 0, 0}};
  const std::vector<std::vector<int>> expectXY = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(cellsListing(grid, acrossX), expectX);
  EXPECT_EQ(cellsListing(grid, acrossXY), expectXY);
  // The two facets lie in different layers, so no cell may hold both.
  for (std::size_t k = 0; k < grid.cells.size(); ++k) EXPECT_LE(grid.cells.count_in(k), 1u);
}

TEST(Grid, CellsListTheirFacetsInTheOrderAdded) {
  Grid grid(1);
  Triangle* first = makeFacet(Point3D(1, 1, 1), Point3D(2, 1, 1), Point3D(1, 2, 1));
  // One unit above the first but still below 3.333, so both share cell (0, 0, 0). The order
  // matters because a tie in distance goes to the facet added first.
  Triangle* second = makeFacet(Point3D(1, 1, 2), Point3D(2, 1, 2), Point3D(1, 2, 2));
  grid.add_triangle(first);
  grid.add_triangle(second);
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, 10));
  const std::vector<Triangle*> expected = {first, second};
  EXPECT_EQ(grid.cell_facets(0, 0, 0), expected);
}

TEST(Compound, OfTwoFacetsAtTheSameDistanceTheFirstAddedWins) {
  Triangle first(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 12, 12, 1);
  // The same triangle with two vertices swapped, so its normal points down. If it won the tie, the
  // face would differ as well as the index.
  Triangle second(Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 0, 0), 1, 0, 0, 0, 0, 0, 0, 12, 12, 1);
  Compound cell;
  cell.add_triangle(&first);
  cell.add_triangle(&second);

  double t = 0;
  int index = -1, face = 0;
  ASSERT_TRUE(cell.hit(Ray(Point3D(0.25, 0.25, 1), Vector3D(0, 0, -1), 1), t, index, face));
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(face, 1);  // the first one's normal points up, toward the ray
}

TEST(Compound, MissLeavesPositionAndFaceAsTheCallerHadThem) {
  Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, 0, 0, 12, 12, 1);
  Compound cell;
  cell.add_triangle(&facet);
  double t = 0;
  // Values that a hit on the only facet would replace, so any write to them shows.
  int index = 7, face = 5;
  EXPECT_FALSE(cell.hit(Ray(Point3D(2, 2, 1), Vector3D(0, 0, -1), 1), t, index, face));
  // Unlike the other two, t is overwritten even on a miss, so a caller cannot keep an earlier
  // distance in it across calls.
  EXPECT_EQ(t, kHugeValue);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(face, 5);
}
