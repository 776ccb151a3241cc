#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/Constants.h"
#include "geometry/Random.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/Grid.h"
#include "tracing/LeafOptics.h"

namespace {

const Point3D kLow(0, 0, 0), kHigh(10, 10, 10);  // cm
const Vector3D kUp(0, 0, 1), kDown(0, 0, -1);

// A small leaf at z = 5 between two black sheets covering the whole box, at
// z = 8 and z = 2 (normals up). Every reflected ray ends on the upper sheet,
// every transmitted one on the lower; black sheets scatter nothing but still
// draw five directions each.
struct Sandwich {
  Grid grid{1};  // cut-off flux 1
  Triangle* leaf;
  Triangle* upper;
  Triangle* lower;

  Sandwich(double Kr, double Kt, bool leafNormalUp) {
    const Point3D a(4, 4, 5), b(6, 4, 5), c(5, 6, 5);
    leaf = leafNormalUp ? makeFacet(a, b, c, Kr, Kt) : makeFacet(a, c, b, Kr, Kt);
    grid.add_triangle(leaf);
    upper = addSheet(grid, 0, 10, 0, 10, 8, true);
    lower = addSheet(grid, 0, 10, 0, 10, 2, true);
    grid.setup_cells(kLow, kHigh);
  }

  double onUpper() const { return bookedFlux(*upper) + bookedFlux(*grid.triangles[2]); }
  double onLower() const { return bookedFlux(*lower) + bookedFlux(*grid.triangles[4]); }
};

}  // namespace

TEST(GridScatter, TransmittedRayIsTracedLastAndOnlyAboveTheCutOff) {
  // A ray of flux 100 comes straight down onto the leaf (Kr 0.1): five
  // reflected rays carry 10. With Kt 0.05 the transmitted ray carries 5 > 1;
  // with Kt 0.01 it would carry exactly the cut-off and is not made.
  struct Case { double Kt; bool transmits; };
  const Case cases[] = {{0.05, true}, {0.01, false}};
  for (const Case& c : cases) {
    Sandwich s(0.1, c.Kt, true);
    const unsigned seed = 99;
    seedRandom(seed);
    Ray ray(Point3D(5, 5, 6), kDown, 100);
    double tmin = kHugeValue;
    EXPECT_TRUE(s.grid.hit(ray, tmin, 0, 1));
    const int next = randomInt();

    EXPECT_DOUBLE_EQ(s.leaf->directFront[0], (1 - 0.1 - c.Kt) * 100);
    EXPECT_NEAR(s.onUpper(), 10, 1e-12);
    EXPECT_NEAR(s.onLower(), c.transmits ? c.Kt * 100 : 0.0, 1e-12);

    // The draws in their order: the leaf's five reflected directions, the
    // transmitted one, then the five reflected rays each meeting the upper
    // sheet from below, and last the transmitted ray meeting the lower one.
    seedRandom(seed);
    const LeafOptics optics;
    Vector3D d;
    for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, d);
    if (c.transmits) optics.randThroughRayDir(kUp, d);
    for (int ray = 0; ray < 5; ++ray) {
      for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kDown, d);
    }
    if (c.transmits) {
      for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, d);
    }
    EXPECT_EQ(randomInt(), next) << "Kt " << c.Kt;
  }
}

TEST(GridScatter, RayMeetingTheBackFaceTransmitsOnThroughTheLeaf) {
  // Clockwise leaf: its normal points down, so light from above meets its
  // back. Reflection goes back up, transmission still goes on down.
  Sandwich s(0.1, 0.5, false);
  seedRandom(12);
  Ray ray(Point3D(5, 5, 6), kDown, 100);
  double tmin = kHugeValue;
  s.grid.hit(ray, tmin, 0, 1);

  EXPECT_DOUBLE_EQ(s.leaf->directBack[0], 40.0);
  EXPECT_EQ(s.leaf->directFront[0], 0.0);
  // The sheets' normals point up: reflected rays meet the upper one's back,
  // the transmitted ray the lower one's front, as scattered light.
  EXPECT_NEAR(s.upper->scatteredBack[0] + s.grid.triangles[2]->scatteredBack[0], 10, 1e-12);
  EXPECT_NEAR(s.lower->scatteredFront[0] + s.grid.triangles[4]->scatteredFront[0], 50, 1e-12);
  EXPECT_EQ(s.onUpper() + s.onLower(), s.upper->scatteredBack[0] + s.grid.triangles[2]->scatteredBack[0] +
                                           s.lower->scatteredFront[0] + s.grid.triangles[4]->scatteredFront[0]);
}

TEST(GridScatter, LightTrappedByAnUnfadingLeafStopsAfterTheDeepestGeneration) {
  // One upright wall at x = 5 across the whole period in y, in a tall box:
  // with Kt 0.99 and Kr 0 the transmitted ray meets the same wall again after
  // every wrap, keeping 0.99 of its flux, far above the cut-off for 200
  // generations. The lattice ray and generations 1 to 200 are absorbed, and
  // then the chain stops: the wall keeps 100 * (1 - 0.99^201) in all.
  const double height = 1e6;  // cm: the chain wanders up and down, never out
  Grid grid(1);
  const double y0 = -5e-5, y1 = 10 + 5e-5;  // into the margin, leaving no gap to slip through
  grid.add_triangle(makeFacet(Point3D(5, y0, 0), Point3D(5, y1, 0), Point3D(5, y1, height), 0, 0.99));
  grid.add_triangle(makeFacet(Point3D(5, y0, 0), Point3D(5, y1, height), Point3D(5, y0, height), 0, 0.99));
  grid.setup_cells(Point3D(0, 0, 0), Point3D(10, 10, height));

  testing::internal::CaptureStderr();
  for (int run = 0; run < 2; ++run) {
    seedRandom(1 + run);
    grid.triangles[0]->scatteredFront[0] = grid.triangles[0]->scatteredBack[0] = 0;
    grid.triangles[1]->scatteredFront[0] = grid.triangles[1]->scatteredBack[0] = 0;
    Ray ray(Point3D(1, 5, height / 2), Vector3D(1, 0.3, 0.2).hat(), 100);
    double tmin = kHugeValue;
    EXPECT_TRUE(grid.hit(ray, tmin, 0, 3));
    const double kept = bookedFlux(*grid.triangles[0]) + bookedFlux(*grid.triangles[1]);
    EXPECT_NEAR(kept, 100 * (1 - std::pow(0.99, 201)), 1e-9) << "run " << run;
  }
  const std::string err = testing::internal::GetCapturedStderr();

  const std::string warning =
      "canopyps: warning: scattering stopped after 200 bounces; facets with Kr or Kt of 1 may trap light\n";
  EXPECT_EQ(err, warning);  // once per run of the program, not per chain
}
