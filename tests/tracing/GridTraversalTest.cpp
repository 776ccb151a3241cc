#include <gtest/gtest.h>

#include <cmath>

#include "shared/Constants.h"
#include "geometry/Random.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/Grid.h"

namespace {

const Point3D kLow(0, 0, 0), kHigh(10, 10, 10);  // cm

Vector3D unit(double x, double y, double z) { return Vector3D(x, y, z).hat(); }

// Whether tracing the ray changed the random sequence.
bool drewNothing(unsigned seed) {
  const int next = randomInt();
  seedRandom(seed);
  return randomInt() == next;
}

}  // namespace

TEST(GridTraversal, VerticalRayDownAnEmptyColumnReturnsFalse) {
  Grid grid(1);
  Triangle* corner = makeFacet(Point3D(1, 1, 5), Point3D(2, 1, 5), Point3D(1, 2, 5));
  grid.add_triangle(corner);
  grid.setup_cells(kLow, kHigh);

  Ray ray(Point3D(8, 8, 10), Vector3D(0, 0, -1), 2.0);
  double tmin = kHugeValue;
  EXPECT_FALSE(grid.hit(ray, tmin, 0, 1));
  EXPECT_EQ(bookedFlux(*corner), 0.0);
}

TEST(GridTraversal, RayFromAboveTheBoxStartsWhereItEnters) {
  Grid grid(1);
  Triangle* facet = makeFacet(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5));
  grid.add_triangle(facet);
  grid.setup_cells(kLow, kHigh);

  Ray ray(Point3D(5, 5, 30), Vector3D(0, 0, -1), 2.0);
  double tmin = kHugeValue;
  EXPECT_TRUE(grid.hit(ray, tmin, 0, 1));
  EXPECT_EQ(facet->directFront[0], 2.0);

  Ray away(Point3D(5, 5, 30), Vector3D(0, 0, 1), 2.0);
  EXPECT_FALSE(grid.hit(away, tmin, 0, 1));
}

TEST(GridTraversal, SlopingRayWrapsThroughTheSideAndMeetsAFacetNearTheOppositeFace) {
  Grid grid(1);
  // Horizontal at z = 2, just inside the x0 face, spanning y 4..6.
  Triangle* nearX0 = makeFacet(Point3D(0.1, 4, 2), Point3D(2, 5, 2), Point3D(0.1, 6, 2));
  grid.add_triangle(nearX0);
  grid.setup_cells(kLow, kHigh);
  const double period = grid.bbox.x1 - grid.bbox.x0;
  EXPECT_NEAR(period, 10.0002, 1e-12);

  // Dropping 8 cm the ray travels 2 cm in +x: from x = 9 past x1 and back in
  // at x0, to 11 - 10.0002 = 0.9998.
  Ray ray(Point3D(9, 5, 10), unit(1, 0, -4), 2.0);
  double tmin = kHugeValue;
  EXPECT_TRUE(grid.hit(ray, tmin, 0, 1));
  EXPECT_EQ(nearX0->directFront[0], 2.0);
  EXPECT_EQ(ray.origin.x, 9 - period);  // moved by exactly one period
  EXPECT_EQ(ray.origin.y, 5.0);
  EXPECT_NEAR(nearX0->hitPoint.x, 11 - period, 1e-9);
  EXPECT_NEAR(nearX0->hitPoint.z, 2.0, 1e-9);

  // Beside the facet the same ray wraps once and leaves through the bottom.
  Ray beside(Point3D(9, 8, 10), unit(1, 0, -4), 2.0);
  EXPECT_FALSE(grid.hit(beside, tmin, 0, 1));
  EXPECT_EQ(beside.origin.x, 9 - period);
}

TEST(GridTraversal, RaySlopingInMinusYWrapsToTheFarYFace) {
  Grid grid(1);
  Triangle* nearY1 = makeFacet(Point3D(4, 9.9, 2), Point3D(6, 9.9, 2), Point3D(5, 8, 2));
  grid.add_triangle(nearY1);
  grid.setup_cells(kLow, kHigh);
  const double period = grid.bbox.y1 - grid.bbox.y0;

  Ray ray(Point3D(5, 1, 10), unit(0, -1, -4), 2.0);
  double tmin = kHugeValue;
  EXPECT_TRUE(grid.hit(ray, tmin, 0, 2));
  EXPECT_EQ(nearY1->diffuseBack[0], 2.0);  // clockwise seen from above: normal down
  EXPECT_EQ(ray.origin.y, 1 + period);
}

// The walk crosses an x and a y cell boundary at the same parameter. Facets
// are placed over the box as given and the walk runs over the box widened by
// kEpsilon, so the two sets of cell boundaries differ by 1e-4 / 3: this tiny
// facet lies just before the crossing point on the ray, yet is listed only in
// the cell that the y step enters. Only a walk that takes y first meets it.
TEST(GridTraversal, TieBetweenXAndYStepsYFirst) {
  // The ray (1, 1, -4) passes the walk's corner (3.3333, 6.6667) at
  // z = 4.99994; the facet at z = 5 sits 1.5e-5 cm before it in x and y.
  // This ox makes tx_next and ty_next equal to the last bit.
  const double oxTie = 0x1.0aa915379fa99p+1;  // 2.0832850000000005, one ulp above 2.083285
  struct Case { const char* first; double ox; bool meets; };
  const Case cases[] = {{"x crosses first", oxTie + 1e-9, false},
                        {"exact tie", oxTie, true},
                        {"y crosses first", oxTie - 1e-9, true}};
  for (const Case& c : cases) {
    Grid grid(1);
    Triangle* tiny = makeFacet(Point3D(3.33325, 6.66667, 5), Point3D(3.33332, 6.66667, 5),
                               Point3D(3.33325, 6.66674, 5));
    grid.add_triangle(tiny);
    grid.setup_cells(kLow, kHigh);
    ASSERT_EQ(grid.nx, 3);

    Ray ray(Point3D(c.ox, 5.416685, 10), unit(1, 1, -4), 2.0);
    double tmin = kHugeValue;
    EXPECT_EQ(grid.hit(ray, tmin, 0, 1), c.meets) << c.first;
    EXPECT_EQ(tiny->directFront[0], c.meets ? 2.0 : 0.0) << c.first;
  }
}

// The same construction for a y and a z boundary crossed at one parameter:
// the facet is listed only in the cell below, which the z step enters.
TEST(GridTraversal, TieBetweenYAndZStepsZFirst) {
  // The ray (0, 1, -1) passes the walk's edge y = z = 3.3333 at x = 5; the
  // facet sits 1.5e-5 cm before it, inside the lower layer of placed cells.
  const double oyTie = 0x1.aaa64c2f837b3p+0;  // 1.6665999999999996: ty_next == tz_next exactly
  struct Case { const char* first; double oy; bool meets; };
  const Case cases[] = {{"y crosses first", oyTie + 1e-9, false},
                        {"exact tie", oyTie, true},
                        {"z crosses first", oyTie - 1e-9, true}};
  for (const Case& c : cases) {
    Grid grid(1);
    Triangle* tiny = makeFacet(Point3D(4.9, 3.33325, 3.333315), Point3D(5.1, 3.33325, 3.333315),
                               Point3D(5, 3.33332, 3.333315));
    grid.add_triangle(tiny);
    grid.setup_cells(kLow, kHigh);
    ASSERT_EQ(grid.nz, 3);

    Ray ray(Point3D(5, c.oy, 5), unit(0, 1, -1), 2.0);
    double tmin = kHugeValue;
    EXPECT_EQ(grid.hit(ray, tmin, 0, 1), c.meets) << c.first;
    EXPECT_EQ(tiny->directFront[0], c.meets ? 2.0 : 0.0) << c.first;
  }
}

TEST(GridTraversal, HitBeyondTheCellExitWaitsAndANearerFacetInALaterCellWins) {
  Grid grid(1);
  // Tilted, rising from z 0.5 to 8: listed in the top layer of cells, but the
  // vertical ray at (5, 5) meets it only at z = 2.
  Triangle* tilted = makeFacet(Point3D(5.5, 3, 0.5), Point3D(5.5, 7, 0.5), Point3D(3, 5, 8));
  Triangle* flat = makeFacet(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5));
  grid.add_triangle(tilted);
  grid.add_triangle(flat);
  grid.setup_cells(kLow, kHigh);

  Ray ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 2.0);
  double tmin = kHugeValue;
  EXPECT_TRUE(grid.hit(ray, tmin, 0, 1));
  EXPECT_EQ(flat->directFront[0], 2.0);
  EXPECT_EQ(bookedFlux(*tilted), 0.0);
}

TEST(GridTraversal, HitBeyondTheCellExitWaitsOnXAndYStepsToo) {
  // A nearly horizontal ray along +x (or, mirrored, +y) at z about 5. The
  // sloping facet spans all three columns but is met only at x = 8; the
  // upright one stands at x = 5, in the middle column.
  for (bool alongY : {false, true}) {
    auto at = [alongY](double a, double b, double z) { return alongY ? Point3D(b, a, z) : Point3D(a, b, z); };
    Grid grid(1);
    Triangle* sloping = makeFacet(at(1, 3, 7.075), at(1, 7, 7.075), at(9, 5, 4.675));
    Triangle* upright = makeFacet(at(5, 4, 4), at(5, 6, 4), at(5, 5, 6));
    grid.add_triangle(sloping);
    grid.add_triangle(upright);
    grid.setup_cells(kLow, kHigh);

    const Vector3D along = alongY ? unit(0, 1, -0.01) : unit(1, 0, -0.01);
    Ray ray(at(0.5, 5, 5.05), along, 2.0);
    double tmin = kHugeValue;
    EXPECT_TRUE(grid.hit(ray, tmin, 0, 1));
    EXPECT_EQ(bookedFlux(*upright), 2.0) << (alongY ? "y" : "x");
    EXPECT_EQ(bookedFlux(*sloping), 0.0) << (alongY ? "y" : "x");
  }
}

TEST(GridTraversal, BooksTheAbsorbedShareOnTheSeriesOfLightTypeAndFace) {
  // Kr 0.1, Kt 0.05: the facet keeps 0.85 of 2.0. Fluxes stay below the
  // cut-off of 1, so nothing scatters.
  struct Case { int lightType; bool normalUp; HourSeries<double> Triangle::*series; };
  const Case cases[] = {
      {1, true, &Triangle::directFront},    {1, false, &Triangle::directBack},
      {2, true, &Triangle::diffuseFront},   {2, false, &Triangle::diffuseBack},
      {3, true, &Triangle::scatteredFront}, {3, false, &Triangle::scatteredBack},
      {0, true, &Triangle::scatteredFront}, {7, false, &Triangle::scatteredBack},
  };
  const int hour = 2;
  for (const Case& c : cases) {
    Grid grid(1);
    const Point3D a(4, 4, 5), b(6, 4, 5), d(5, 6, 5);
    Triangle* facet = c.normalUp ? new Triangle(a, b, d, 1, 0, 0, 0, 0.05, 0.1, 0, 6, 8, 1)
                                 : new Triangle(a, d, b, 1, 0, 0, 0, 0.05, 0.1, 0, 6, 8, 1);
    grid.add_triangle(facet);
    grid.setup_cells(kLow, kHigh);
    (facet->*c.series)[hour] = 0.25;  // booking adds to what the hour already holds

    Ray ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 2.0);
    double tmin = kHugeValue;
    EXPECT_TRUE(grid.hit(ray, tmin, hour, c.lightType));
    EXPECT_DOUBLE_EQ((facet->*c.series)[hour], 0.25 + 1.7) << "type " << c.lightType;
    const double all = facet->directFront[hour] + facet->directBack[hour] + facet->diffuseFront[hour] +
                       facet->diffuseBack[hour] + facet->scatteredFront[hour] + facet->scatteredBack[hour];
    EXPECT_DOUBLE_EQ(all, 0.25 + 1.7) << "type " << c.lightType;
    EXPECT_EQ(facet->directFront[0], 0.0);
  }
}

TEST(GridTraversal, HorizontalRayReturnsFalseAtOnceAndBooksNothing) {
  Grid grid(1);
  Triangle* wall = makeFacet(Point3D(5, 0, 0), Point3D(5, 10, 0), Point3D(5, 5, 10), 0.1, 0.05);
  grid.add_triangle(wall);
  grid.setup_cells(kLow, kHigh);

  for (double dz : {0.0, -0.0}) {
    const unsigned seed = 11;
    seedRandom(seed);
    Ray ray(Point3D(1, 5, 2), Vector3D(1, 0, dz), 100.0);
    double tmin = kHugeValue;
    EXPECT_FALSE(grid.hit(ray, tmin, 0, 1));
    EXPECT_EQ(bookedFlux(*wall), 0.0);
    EXPECT_EQ(ray.origin.x, 1.0);
    EXPECT_TRUE(drewNothing(seed));
  }
}

TEST(GridTraversal, RayEndsAfterTenThousandWraps) {
  // A sheet over the whole box at z = 5; the rays start 5 cm above it and
  // cross one period of 10.0002 cm per wrap.
  struct Case { double slope; bool meets; };
  const Case cases[] = {{1.2e-4, true},  // about 4200 wraps before reaching the sheet
                        {1e-5, false}};  // would need about 50000
  for (const Case& c : cases) {
    Grid grid(1);
    Triangle* sheet = addSheet(grid, 0, 10, 0, 10, 5, true);
    grid.setup_cells(kLow, kHigh);
    const double period = grid.bbox.x1 - grid.bbox.x0;

    Ray ray(Point3D(1, 5, 10), unit(1, 0, -c.slope), 2.0);
    double tmin = kHugeValue;
    EXPECT_EQ(grid.hit(ray, tmin, 0, 1), c.meets) << c.slope;
    const double booked = bookedFlux(*sheet) + bookedFlux(*grid.triangles[1]);
    EXPECT_EQ(booked, c.meets ? 2.0 : 0.0) << c.slope;
    if (!c.meets) {
      EXPECT_NEAR(ray.origin.x, 1 - Grid::kMaxWraps * period, 1e-6);
    }
  }
}

TEST(GridTraversal, NearestHitFindsTheFacetWithoutBookingDrawingOrTouchingIt) {
  Grid grid(1);
  Triangle* facet = makeFacet(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5), 0.5, 0.5);
  grid.add_triangle(facet);
  grid.setup_cells(kLow, kHigh);

  const unsigned seed = 5;
  seedRandom(seed);
  Ray ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 100.0);
  double tmin = kHugeValue;
  Triangle* found = nullptr;
  int face = 0;
  ASSERT_TRUE(grid.nearest_hit(ray, tmin, found, face));
  EXPECT_EQ(found, facet);
  EXPECT_EQ(tmin, 5.0);
  EXPECT_EQ(face, 1);
  // A pure query: the facet keeps its hit point until hit() chooses it.
  EXPECT_EQ(facet->hitPoint.z, 0.0);
  EXPECT_EQ(bookedFlux(*facet), 0.0);
  EXPECT_TRUE(drewNothing(seed));

  Ray traced(Point3D(5, 5, 10), Vector3D(0, 0, -1), 100.0);
  EXPECT_TRUE(grid.hit(traced, tmin, 0, 1));
  EXPECT_EQ(facet->hitPoint.x, 5.0);
  EXPECT_EQ(facet->hitPoint.y, 5.0);
  EXPECT_EQ(facet->hitPoint.z, 5.0);
}
