#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/rays/LeafOptics.h"
#include "tracing/rays/LightTracer.h"

namespace {

const Point3D kLow(0, 0, 0), kHigh(10, 10, 10);  // cm
const Vector3D kUp(0, 0, 1), kDown(0, 0, -1);

// A small leaf at z = 5 between two black sheets covering the whole box, at
// z = 8 and z = 2 (normals up). Every reflected ray ends on the upper sheet,
// every transmitted one on the lower; black sheets scatter nothing but still
// draw five directions each.
struct Sandwich : Scene {
  std::size_t leaf, upper, lower;

  Sandwich(double Kr, double Kt, bool leafNormalUp) {
    const Point3D a(4, 4, 5), b(6, 4, 5), c(5, 6, 5);
    leaf = leafNormalUp ? add(a, b, c, Kr, Kt) : add(a, c, b, Kr, Kt);
    upper = addSheet(0, 10, 0, 10, 8, true);
    lower = addSheet(0, 10, 0, 10, 2, true);
    build(kLow, kHigh);  // cut-off flux 1
  }

  double onUpper() const { return bookedOnSheet(upper); }
  double onLower() const { return bookedOnSheet(lower); }
  // One series' entries on a sheet's two facets.
  double onSheet(const std::vector<double>& series, std::size_t first) const {
    return entry(series, first) + entry(series, first + 1);
  }
};

}  // namespace

TEST(Scattering, TransmittedRayIsTracedLastAndOnlyAboveTheCutOff) {
  // A ray of flux 100 comes straight down onto the leaf (Kr 0.1): five
  // reflected rays carry 10. With Kt 0.05 the transmitted ray carries 5 > 1;
  // with Kt 0.01 it would carry exactly the cut-off and is not made.
  struct Case { double Kt; bool transmits; };
  const Case cases[] = {{0.05, true}, {0.01, false}};
  for (const Case& c : cases) {
    Sandwich s(0.1, c.Kt, true);
    const unsigned seed = 99;
    s.random.seed(seed);
    EXPECT_TRUE(s.trace(Ray(Point3D(5, 5, 6), kDown, 100)));
    const int next = s.random.next();

    EXPECT_DOUBLE_EQ(s.entry(s.results.directFront, s.leaf), (1 - 0.1 - c.Kt) * 100);
    EXPECT_NEAR(s.onUpper(), 10, 1e-12);
    EXPECT_NEAR(s.onLower(), c.transmits ? c.Kt * 100 : 0.0, 1e-12);

    // The draws in their order: the leaf's five reflected directions, the
    // transmitted one, then the five reflected rays each meeting the upper
    // sheet from below, and last the transmitted ray meeting the lower one.
    RandomSequence replay(seed);
    const LeafOptics optics;
    for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, replay);
    if (c.transmits) optics.randThroughRayDir(kUp, replay);
    for (int ray = 0; ray < 5; ++ray) {
      for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kDown, replay);
    }
    if (c.transmits) {
      for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, replay);
    }
    EXPECT_EQ(replay.next(), next) << "Kt " << c.Kt;
  }
}

TEST(Scattering, RayMeetingTheBackFaceTransmitsOnThroughTheLeaf) {
  // Clockwise leaf: its normal points down, so light from above meets its
  // back. Reflection goes back up, transmission still goes on down.
  Sandwich s(0.1, 0.5, false);
  s.random.seed(12);
  s.trace(Ray(Point3D(5, 5, 6), kDown, 100));

  EXPECT_DOUBLE_EQ(s.entry(s.results.directBack, s.leaf), 40.0);
  EXPECT_EQ(s.entry(s.results.directFront, s.leaf), 0.0);
  // The sheets' normals point up: reflected rays meet the upper one's back,
  // the transmitted ray the lower one's front, as scattered light.
  const double upperBack = s.onSheet(s.results.scatteredBack, s.upper);
  const double lowerFront = s.onSheet(s.results.scatteredFront, s.lower);
  EXPECT_NEAR(upperBack, 10, 1e-12);
  EXPECT_NEAR(lowerFront, 50, 1e-12);
  EXPECT_EQ(s.onUpper() + s.onLower(), upperBack + lowerFront);
}

TEST(Scattering, LightTrappedByAnUnfadingLeafStopsAfterTheDeepestGeneration) {
  // One upright wall at x = 5 across the whole period in y, in a tall box:
  // with Kt 0.99 and Kr 0 the transmitted ray meets the same wall again after
  // every wrap, keeping 0.99 of its flux, far above the cut-off for 200
  // generations. The lattice ray and generations 1 to 200 are absorbed, and
  // then the chain stops: the wall keeps 100 * (1 - 0.99^201) in all.
  const double height = 1e6;  // cm: the chain wanders up and down, never out
  Scene s;
  const double y0 = -5e-5, y1 = 10 + 5e-5;  // into the margin, leaving no gap to slip through
  s.add(Point3D(5, y0, 0), Point3D(5, y1, 0), Point3D(5, y1, height), 0, 0.99);
  s.add(Point3D(5, y0, 0), Point3D(5, y1, height), Point3D(5, y0, height), 0, 0.99);
  s.build(Point3D(0, 0, 0), Point3D(10, 10, height));

  for (int run = 0; run < 2; ++run) {
    s.random.seed(1 + run);
    s.results = FacetResults(2, 1);
    EXPECT_TRUE(s.trace(Ray(Point3D(1, 5, height / 2), Vector3D(1, 0.3, 0.2).hat(), 100), LightType::Scattered));
    EXPECT_NEAR(s.booked(0) + s.booked(1), 100 * (1 - std::pow(0.99, 201)), 1e-9) << "run " << run;
  }

  const std::string warning =
      "canopyps: warning: scattering stopped after 200 bounces; facets with Kr or Kt of 1 may trap light\n";
  EXPECT_EQ(s.err.str(), warning);  // once per tracer, not per chain
}
