// The sunlit share of a facet: the direct light it absorbed over what it
// would absorb unshaded. A table of facet-hours worked by hand, and a sheet
// half under another traced at three lattice spacings, which give it the
// same half once they resolve it.

#include <gtest/gtest.h>

#include <cmath>

#include "tracing/rays/SunlitShare.h"
#include "tests/tracing/TracingTestSupport.h"

namespace {

// A facet of 2 cm2 in the x-y plane, its front up (or down).
Triangle flatFacet(bool up, double Kr = 0.1, double Kt = 0.05) {
  Triangle f = up ? Triangle(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0))
                  : Triangle(Point3D(0, 0, 0), Point3D(0, 2, 0), Point3D(2, 0, 0));
  f.Kr = Kr;
  f.Kt = Kt;
  return f;
}

}  // namespace

TEST(SunlitShare, IsTheDirectLightOverWhatTheFacetWouldAbsorbUnshaded) {
  const double s30 = std::sin(M_PI / 6), c30 = std::cos(M_PI / 6);
  struct Case {
    const char* what;
    Triangle facet;
    Vector3D sun;
    double ppfd;          // umol m-2 s-1 on the horizontal
    double front, back;   // direct light absorbed, umol s-1
    double share;
  } cases[] = {
      // Unshaded: 1000 x 2e-4 m2 x 0.85 = 0.17 umol s-1.
      {"whole, vertical sun", flatFacet(true), Vector3D(0, 0, -1), 1000, 0.17, 0, 1},
      {"a quarter", flatFacet(true), Vector3D(0, 0, -1), 1000, 0.0425, 0, 0.25},
      // A horizontal facet under an oblique sun takes the horizontal PPFD: |n.s| / |s_z| = 1.
      {"oblique sun, half", flatFacet(true), Vector3D(s30, 0, -c30), 1000, 0.085, 0, 0.5},
      {"the back face lit", flatFacet(false), Vector3D(0, 0, -1), 1000, 0, 0.085, 0.5},
      // Whole rays give a facet a little more than its area's worth: kept, not capped.
      {"more rays than its area", flatFacet(true), Vector3D(0, 0, -1), 1000, 0.18, 0, 0.18 / 0.17},
      {"black, a tenth", flatFacet(true, 0, 0), Vector3D(0, 0, -1), 500, 0.01, 0, 0.1},
      {"night", flatFacet(true), Vector3D(0, 0, 0), 0, 0, 0, 0},
      {"no direct light", flatFacet(true), Vector3D(0, 0, -1), 0, 0, 0, 0},
      {"edge-on to the sun", flatFacet(true), Vector3D(1, 0, -1e-300), 1000, 0, 0, 0},
      {"absorbs nothing", flatFacet(true, 0.6, 0.4), Vector3D(0, 0, -1), 1000, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FacetResults results(1, 1);
    results.directFront[0] = c.front;
    results.directBack[0] = c.back;
    EXPECT_NEAR(sunlitShare(c.facet, results, 0, c.sun, c.ppfd), c.share, 1e-12) << c.what;
  }
}

TEST(SunlitShare, AHalfShadedSheetIsHalfSunlitAtAnyResolvingSpacing) {
  // The lower sheet 9 x 9 cm; the upper one covers the half y < 4.83 of it.
  // Their edges lie between the rays of both lattices.
  for (double nd : {0.5, 0.25, 0.1}) {
    Scene scene;
    const std::size_t lower = scene.addSheet(0.33, 9.33, 0.33, 9.33, 1, true);
    const std::size_t upper = scene.addSheet(0.33, 9.33, 0.33, 4.83, 2, true);
    scene.build(Point3D(0, 0, 0), Point3D(10, 10, 3), 1e-12);
    const double ppfd = 1000;
    scene.tracer->traceDirectLattice(RayLattice{0, 10, 0, 10, 3, nd}, Vector3D(0, 0, -1), ppfd * nd * nd * 1e-4, 0);
    double lowerSunlit = 0, upperSunlit = 0;
    for (std::size_t f : {lower, lower + 1}) {
      lowerSunlit += sunlitShare(scene.facets[f], scene.results, scene.results.at(f, 0), Vector3D(0, 0, -1), ppfd) * scene.facets[f].area;
    }
    for (std::size_t f : {upper, upper + 1}) {
      upperSunlit += sunlitShare(scene.facets[f], scene.results, scene.results.at(f, 0), Vector3D(0, 0, -1), ppfd) * scene.facets[f].area;
    }
    EXPECT_NEAR(lowerSunlit / 81, 0.5, 0.01) << "nd " << nd;
    EXPECT_NEAR(upperSunlit / 40.5, 1, 0.01) << "nd " << nd;
  }
}
