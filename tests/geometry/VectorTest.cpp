#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "shared/Constants.h"
#include "shared/Helpers.h"
#include "geometry/Normal.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Vector3D.h"

TEST(Helpers, ClampTruncatesTowardZeroInsideTheRange) {
  struct Case { double x; int lo, hi, expected; };
  const Case cases[] = {{3.7, 0, 9, 3}, {-0.5, 0, 9, 0}, {12.2, 0, 9, 9}, {-2.5, -5, 9, -2},
                        {9.0, 0, 9, 9}, {NAN, 0, 9, 9},  {INFINITY, 0, 9, 9}, {-INFINITY, 0, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(clamp(c.x, c.lo, c.hi), c.expected) << c.x;
}

TEST(Helpers, MaxAndMinReturnTheSecondArgumentOnTiesAndNaN) {
  // Signed zeros tell which argument came back.
  EXPECT_TRUE(std::signbit(max(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(max(-0.0, 0.0)));
  EXPECT_TRUE(std::signbit(min(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(min(-0.0, 0.0)));
  EXPECT_EQ(max(NAN, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(max(2.0, NAN)));
  EXPECT_EQ(min(NAN, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(min(2.0, NAN)));
  EXPECT_EQ(max(1.0, 2.0), 2.0);
  EXPECT_EQ(min(1.0, 2.0), 1.0);
}

TEST(Constants, HaveTheirExactValuesAndTypes) {
  static_assert(std::is_same_v<decltype(invRAND_MAX), const float>);
  static_assert(std::is_same_v<decltype(kSOLAR_constant), const float>);
  EXPECT_EQ(invRAND_MAX, std::ldexp(1.0f, -31));
  EXPECT_EQ(kEpsilon, 0.0001);
  EXPECT_EQ(kHugeValue, 1.0e10);
  EXPECT_EQ(4 * STEFAN_BOLTZMAN_CONST, 2.268e-7);
}

TEST(Vector3D, AlgebraAndConversions) {
  Vector3D c = Vector3D(1, 0, 0) ^ Vector3D(0, 1, 0);
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 1);
  Vector3D d = Point3D(1, 2, 3) - Point3D(1, 1, 1);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 1);
  EXPECT_EQ(d.z, 2);
  EXPECT_EQ(Vector3D(1, 2, 3) * Vector3D(4, 5, 6), 32);
  EXPECT_EQ(Vector3D(1, 2, 3) * Normal(1, 1, 1), 6);
  Vector3D s = 2.0 * Vector3D(1, -2, 3);
  EXPECT_EQ(s.y, -4);
  Vector3D n = -Vector3D(1, 2, 3);
  EXPECT_EQ(n.z, -3);
  Vector3D h = Vector3D(3, 0, 4);
  EXPECT_EQ(h.hat().x, 0.6);
  Vector3D z;
  z.normalize();
  EXPECT_TRUE(std::isnan(z.x));
}

TEST(Ray, DefaultsAndCopies) {
  Ray r;
  EXPECT_EQ(r.direction.z, 1);
  EXPECT_EQ(r.photonFlux, 0);
  Ray a(Point3D(1, 2, 3), Vector3D(0, 0, -1), 2.5);
  Ray b(&a);
  Ray c(a);
  EXPECT_EQ(b.photonFlux, 2.5);
  EXPECT_EQ(c.photonFlux, 2.5);
  EXPECT_EQ(b.origin.y, 2);
  EXPECT_EQ(c.direction.z, -1);
}
