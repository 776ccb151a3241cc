#include <gtest/gtest.h>

#include <cmath>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LightTracer.h"

// The walk of a ray through the grid, and the light tracer's booking of what
// the first facet met absorbs.

namespace {

const Point3D kLow(0, 0, 0), kHigh(10, 10, 10);  // cm

Vector3D unit(double x, double y, double z) { return Vector3D(x, y, z).hat(); }

// Whether the scene's sequence is still where a fresh one of `seed` starts.
bool drewNothing(Scene& scene, unsigned seed) { return scene.random.next() == RandomSequence(seed).next(); }

}  // namespace

TEST(GridTraversal, VerticalRayDownAnEmptyColumnReturnsFalse) {
  Scene s;
  const std::size_t corner = s.add(Point3D(1, 1, 5), Point3D(2, 1, 5), Point3D(1, 2, 5));
  s.build(kLow, kHigh);

  EXPECT_FALSE(s.trace(Ray(Point3D(8, 8, 10), Vector3D(0, 0, -1), 2.0)));
  EXPECT_EQ(s.booked(corner), 0.0);
}

TEST(GridTraversal, RayFromAboveTheBoxStartsWhereItEnters) {
  Scene s;
  const std::size_t facet = s.add(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5));
  s.build(kLow, kHigh);

  EXPECT_TRUE(s.trace(Ray(Point3D(5, 5, 30), Vector3D(0, 0, -1), 2.0)));
  EXPECT_EQ(s.entry(s.results.directFront, facet), 2.0);
  EXPECT_FALSE(s.trace(Ray(Point3D(5, 5, 30), Vector3D(0, 0, 1), 2.0)));
}

TEST(GridTraversal, SlopingRayWrapsThroughTheSideAndMeetsAFacetNearTheOppositeFace) {
  Scene s;
  // Horizontal at z = 2, just inside the x0 face, spanning y 4..6.
  const std::size_t nearX0 = s.add(Point3D(0.1, 4, 2), Point3D(2, 5, 2), Point3D(0.1, 6, 2));
  s.build(kLow, kHigh);
  const Grid& grid = *s.grid;
  const double period = grid.bbox.x1 - grid.bbox.x0;
  EXPECT_NEAR(period, 10.0002, 1e-12);

  // Dropping 8 cm the ray travels 2 cm in +x: from x = 9 past x1 and back in
  // at x0, to 11 - 10.0002 = 0.9998.
  Ray ray(Point3D(9, 5, 10), unit(1, 0, -4), 2.0);
  Grid::Hit hit;
  EXPECT_EQ(grid.walk(ray, hit), Grid::RayEnd::Hit);
  EXPECT_EQ(hit.facet, nearX0);
  EXPECT_EQ(ray.origin.x, 9 - period);  // moved by exactly one period
  EXPECT_EQ(ray.origin.y, 5.0);
  const Point3D hitPoint = ray.origin + hit.t * ray.direction;
  EXPECT_NEAR(hitPoint.x, 11 - period, 1e-9);
  EXPECT_NEAR(hitPoint.z, 2.0, 1e-9);
  EXPECT_TRUE(s.trace(Ray(Point3D(9, 5, 10), unit(1, 0, -4), 2.0)));
  EXPECT_EQ(s.entry(s.results.directFront, nearX0), 2.0);

  // Beside the facet the same ray wraps once and leaves through the bottom.
  Ray beside(Point3D(9, 8, 10), unit(1, 0, -4), 2.0);
  EXPECT_EQ(grid.walk(beside, hit), Grid::RayEnd::Bottom);
  EXPECT_EQ(beside.origin.x, 9 - period);
}

TEST(GridTraversal, RaySlopingInMinusYWrapsToTheFarYFace) {
  Scene s;
  const std::size_t nearY1 = s.add(Point3D(4, 9.9, 2), Point3D(6, 9.9, 2), Point3D(5, 8, 2));
  s.build(kLow, kHigh);
  const double period = s.grid->bbox.y1 - s.grid->bbox.y0;

  Ray ray(Point3D(5, 1, 10), unit(0, -1, -4), 2.0);
  Grid::Hit hit;
  EXPECT_TRUE(s.grid->nearest_hit(ray, hit));
  EXPECT_EQ(ray.origin.y, 1 + period);
  EXPECT_TRUE(s.trace(Ray(Point3D(5, 1, 10), unit(0, -1, -4), 2.0), LightType::Diffuse));
  EXPECT_EQ(s.entry(s.results.diffuseBack, nearY1), 2.0);  // clockwise seen from above: normal down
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
    Scene s;
    const std::size_t tiny = s.add(Point3D(3.33325, 6.66667, 5), Point3D(3.33332, 6.66667, 5),
                                   Point3D(3.33325, 6.66674, 5));
    s.build(kLow, kHigh);
    ASSERT_EQ(s.grid->nx, 3);

    EXPECT_EQ(s.trace(Ray(Point3D(c.ox, 5.416685, 10), unit(1, 1, -4), 2.0)), c.meets) << c.first;
    EXPECT_EQ(s.entry(s.results.directFront, tiny), c.meets ? 2.0 : 0.0) << c.first;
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
    Scene s;
    const std::size_t tiny = s.add(Point3D(4.9, 3.33325, 3.333315), Point3D(5.1, 3.33325, 3.333315),
                                   Point3D(5, 3.33332, 3.333315));
    s.build(kLow, kHigh);
    ASSERT_EQ(s.grid->nz, 3);

    EXPECT_EQ(s.trace(Ray(Point3D(5, c.oy, 5), unit(0, 1, -1), 2.0)), c.meets) << c.first;
    EXPECT_EQ(s.entry(s.results.directFront, tiny), c.meets ? 2.0 : 0.0) << c.first;
  }
}

TEST(GridTraversal, HitBeyondTheCellExitWaitsAndANearerFacetInALaterCellWins) {
  Scene s;
  // Tilted, rising from z 0.5 to 8: listed in the top layer of cells, but the
  // vertical ray at (5, 5) meets it only at z = 2.
  const std::size_t tilted = s.add(Point3D(5.5, 3, 0.5), Point3D(5.5, 7, 0.5), Point3D(3, 5, 8));
  const std::size_t flat = s.add(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5));
  s.build(kLow, kHigh);

  EXPECT_TRUE(s.trace(Ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 2.0)));
  EXPECT_EQ(s.entry(s.results.directFront, flat), 2.0);
  EXPECT_EQ(s.booked(tilted), 0.0);
}

TEST(GridTraversal, HitBeyondTheCellExitWaitsOnXAndYStepsToo) {
  // A nearly horizontal ray along +x (or, mirrored, +y) at z about 5. The
  // sloping facet spans all three columns but is met only at x = 8; the
  // upright one stands at x = 5, in the middle column.
  for (bool alongY : {false, true}) {
    auto at = [alongY](double a, double b, double z) { return alongY ? Point3D(b, a, z) : Point3D(a, b, z); };
    Scene s;
    const std::size_t sloping = s.add(at(1, 3, 7.075), at(1, 7, 7.075), at(9, 5, 4.675));
    const std::size_t upright = s.add(at(5, 4, 4), at(5, 6, 4), at(5, 5, 6));
    s.build(kLow, kHigh);

    const Vector3D along = alongY ? unit(0, 1, -0.01) : unit(1, 0, -0.01);
    EXPECT_TRUE(s.trace(Ray(at(0.5, 5, 5.05), along, 2.0)));
    EXPECT_EQ(s.booked(upright), 2.0) << (alongY ? "y" : "x");
    EXPECT_EQ(s.booked(sloping), 0.0) << (alongY ? "y" : "x");
  }
}

TEST(LightTracer, BooksTheAbsorbedShareOnTheSeriesOfLightTypeAndFace) {
  // Kr 0.1, Kt 0.05: the facet keeps 0.85 of 2.0. Fluxes stay below the
  // cut-off of 1, so nothing scatters.
  struct Case { LightType type; bool normalUp; std::vector<double> FacetResults::*series; };
  const Case cases[] = {
      {LightType::Direct, true, &FacetResults::directFront},
      {LightType::Direct, false, &FacetResults::directBack},
      {LightType::Diffuse, true, &FacetResults::diffuseFront},
      {LightType::Diffuse, false, &FacetResults::diffuseBack},
      {LightType::Scattered, true, &FacetResults::scatteredFront},
      {LightType::Scattered, false, &FacetResults::scatteredBack},
  };
  const int hour = 2;
  for (const Case& c : cases) {
    Scene s;
    const Point3D a(4, 4, 5), b(6, 4, 5), d(5, 6, 5);
    const std::size_t facet = c.normalUp ? s.add(a, b, d, 0.1, 0.05) : s.add(a, d, b, 0.1, 0.05);
    s.build(kLow, kHigh, 1, 3);
    std::vector<double>& series = s.results.*c.series;
    series[s.results.at(facet, hour)] = 0.25;  // booking adds to what the hour already holds

    EXPECT_TRUE(s.trace(Ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 2.0), c.type, hour));
    EXPECT_DOUBLE_EQ(series[s.results.at(facet, hour)], 0.25 + 1.7) << c.normalUp;
    EXPECT_DOUBLE_EQ(s.booked(facet, hour), 0.25 + 1.7) << c.normalUp;
    EXPECT_EQ(s.booked(facet, 0), 0.0);
  }
}

TEST(GridTraversal, HorizontalRayReturnsFalseAtOnceAndBooksNothing) {
  for (double dz : {0.0, -0.0}) {
    Scene s;
    const std::size_t wall = s.add(Point3D(5, 0, 0), Point3D(5, 10, 0), Point3D(5, 5, 10), 0.1, 0.05);
    s.build(kLow, kHigh);
    const unsigned seed = 11;
    s.random.seed(seed);
    Ray ray(Point3D(1, 5, 2), Vector3D(1, 0, dz), 100.0);
    Grid::Hit hit;
    EXPECT_EQ(s.grid->walk(ray, hit), Grid::RayEnd::Horizontal);
    EXPECT_EQ(ray.origin.x, 1.0);
    EXPECT_FALSE(s.trace(ray));
    EXPECT_EQ(s.booked(wall), 0.0);
    EXPECT_TRUE(drewNothing(s, seed));
  }
}

TEST(GridTraversal, RayEndsAfterTenThousandWraps) {
  // A sheet over the whole box at z = 5; the rays start 5 cm above it and
  // cross one period of 10.0002 cm per wrap.
  struct Case { double slope; bool meets; };
  const Case cases[] = {{1.2e-4, true},  // about 4200 wraps before reaching the sheet
                        {1e-5, false}};  // would need about 50000
  for (const Case& c : cases) {
    Scene s;
    const std::size_t sheet = s.addSheet(0, 10, 0, 10, 5, true);
    s.build(kLow, kHigh);
    const double period = s.grid->bbox.x1 - s.grid->bbox.x0;

    Ray ray(Point3D(1, 5, 10), unit(1, 0, -c.slope), 2.0);
    Grid::Hit hit;
    EXPECT_EQ(s.grid->walk(ray, hit), c.meets ? Grid::RayEnd::Hit : Grid::RayEnd::WrapLimit) << c.slope;
    if (!c.meets) {
      EXPECT_NEAR(ray.origin.x, 1 - Grid::kMaxWraps * period, 1e-6);
    }
    EXPECT_EQ(s.trace(Ray(Point3D(1, 5, 10), unit(1, 0, -c.slope), 2.0)), c.meets) << c.slope;
    EXPECT_EQ(s.bookedOnSheet(sheet), c.meets ? 2.0 : 0.0) << c.slope;
  }
}

TEST(GridTraversal, NearestHitFindsTheFacetWithoutBookingOrDrawing) {
  Scene s;
  const std::size_t facet = s.add(Point3D(4, 4, 5), Point3D(6, 4, 5), Point3D(5, 6, 5), 0.5, 0.5);
  s.build(kLow, kHigh);

  const unsigned seed = 5;
  s.random.seed(seed);
  Ray ray(Point3D(5, 5, 10), Vector3D(0, 0, -1), 100.0);
  Grid::Hit hit;
  ASSERT_TRUE(s.grid->nearest_hit(ray, hit));
  EXPECT_EQ(hit.facet, facet);
  EXPECT_EQ(hit.t, 5.0);
  EXPECT_EQ(hit.face, 1);
  EXPECT_EQ(s.booked(facet), 0.0);
  EXPECT_TRUE(drewNothing(s, seed));
}
