/*
 * Checks where a ray meets a triangular facet, and the facet's box, normal and area. A hit returns
 * true and writes the distance; a miss returns false and leaves the distance as it was. Edges,
 * vertices and a distance of exactly kEpsilon count as hits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shared/Constants.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"

namespace {

// The unit right triangle in the plane z = 0, counter-clockwise seen from
// above: (0,0,0), (1,0,0), (0,1,0). All the arithmetic below is exact.
Triangle unitFacet() {
  return Triangle(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0));
}

// The direction has length 1, so the distance to the facet at z = 0 equals the starting height z.
Ray down(double x, double y, double z) { return Ray(Point3D(x, y, z), Vector3D(0, 0, -1), 1); }

}  // namespace

TEST(Triangle, RaysOnEdgesAndVerticesHit) {
  struct Case { const char* where; double x, y; };
  // On this facet beta is simply x and gamma is y, so each case sits exactly on a limit that the
  // test must include.
  const Case cases[] = {{"edge v1-v2 (gamma 0)", 0.5, 0},   {"edge v1-v3 (beta 0)", 0, 0.5},
                        {"edge v2-v3 (beta + gamma 1)", 0.5, 0.5}, {"vertex v1", 0, 0},
                        {"vertex v2", 1, 0},                 {"vertex v3", 0, 1}};
  for (const Case& c : cases) {
    Triangle facet = unitFacet();
    double t = kHugeValue;
    EXPECT_TRUE(facet.hit(down(c.x, c.y, 2), t)) << c.where;
    EXPECT_EQ(t, 2.0) << c.where;
  }
}

TEST(Triangle, DistanceOfExactlyKEpsilonHitsAndJustBelowDoesNot) {
  Triangle facet = unitFacet();
  double t = kHugeValue;
  EXPECT_TRUE(facet.hit(down(0.25, 0.25, kEpsilon), t));
  EXPECT_EQ(t, kEpsilon);

  t = kHugeValue;
  // nextafter gives the largest double below kEpsilon, which pins the limit to the last bit.
  EXPECT_FALSE(facet.hit(down(0.25, 0.25, std::nextafter(kEpsilon, 0.0)), t));
  EXPECT_EQ(t, kHugeValue);
}

TEST(Triangle, RayStartingOnTheFacetDoesNotMeetIt) {
  // Every scattered ray starts on the facet it leaves.
  for (double dz : {1.0, -1.0}) {
    // The distance here is 0, below kEpsilon, so the ray misses in both directions. Otherwise a
    // scattered ray would meet its own facet at once.
    Triangle facet = unitFacet();
    double t = kHugeValue;
    EXPECT_FALSE(facet.hit(Ray(Point3D(0.25, 0.25, 0), Vector3D(0, 0, dz), 1), t)) << dz;
  }
}

TEST(Triangle, FailedTestLeavesTheDistanceAlone) {
  struct Case { const char* why; Ray ray; };
  const Case cases[] = {
      {"beta < 0", down(-0.1, 0.5, 2)},
      {"gamma < 0", down(0.5, -0.1, 2)},
      {"beta + gamma > 1", down(0.6, 0.6, 2)},
      {"behind the origin", down(0.25, 0.25, -2)},
      {"parallel to the plane", Ray(Point3D(0.25, 0.25, 1), Vector3D(1, 0, 0), 1)},
  };
  for (const Case& c : cases) {
    const Triangle facet = unitFacet();
    // None of these cases has its plane at distance 42, so a distance written before the rejection
    // would show.
    double t = 42;
    EXPECT_FALSE(facet.hit(c.ray, t)) << c.why;
    EXPECT_EQ(t, 42) << c.why;
  }
}

TEST(Triangle, HorizontalFacetHasABox2e6Thick) {
  Triangle facet = unitFacet();
  // The box is widened by 1e-6 on each side, so a flat facet's box gets a thickness of 2e-6
  // instead of none, and x runs from -1e-6 to 1 + 1e-6.
  const BBox box = facet.get_bounding_box();
  EXPECT_EQ(box.z0, -1e-6);
  EXPECT_EQ(box.z1, 1e-6);
  EXPECT_EQ(box.x0, -1e-6);
  EXPECT_EQ(box.x1, 1 + 1e-6);
}

TEST(Triangle, ClockwiseVerticesGiveADownwardNormal) {
  // Swapping the last two vertices reverses the cross product of the edges: (0,1,0) ^ (1,0,0) is
  // (0,0,-1). The area stays 0.5.
  Triangle facet(Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 0, 0));
  EXPECT_EQ(facet.normal.x, 0.0);
  EXPECT_EQ(facet.normal.y, 0.0);
  EXPECT_EQ(facet.normal.z, -1.0);
  EXPECT_EQ(facet.area, 0.5);
  EXPECT_EQ(unitFacet().normal.z, 1.0);
}
