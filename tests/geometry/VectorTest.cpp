/*
 * Checks vector arithmetic, the conversions between points, normals and vectors, and how rays are
 * built and copied. The algebra uses small whole numbers so that results can be compared exactly,
 * and the conversions are compared bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "geometry/Normal.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Vector3D.h"

TEST(Vector3D, Algebra) {
  // ^ is the cross product and * between vectors the dot product. In C++ ^ binds more loosely than
  // + or ==, so it needs brackets inside larger expressions.
  Vector3D c = Vector3D(1, 0, 0) ^ Vector3D(0, 1, 0);
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(c.z, 1);
  Vector3D d = Point3D(1, 2, 3) - Point3D(1, 1, 1);
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 1);
  EXPECT_EQ(d.z, 2);
  EXPECT_EQ(Vector3D(1, 2, 3) * Vector3D(4, 5, 6), 32);
  EXPECT_EQ(Vector3D(1, 2, 3) * Normal(1, 1, 1).toVector(), 6);
  Vector3D s = 2.0 * Vector3D(1, -2, 3);
  EXPECT_EQ(s.y, -4);
  Vector3D n = -Vector3D(1, 2, 3);
  EXPECT_EQ(n.z, -3);
  Vector3D h = Vector3D(3, 0, 4);
  // Length 5, so the unit vector's x is 3 / 5.
  EXPECT_EQ(h.hat().x, 0.6);
  Vector3D z;
  // A zero vector has no direction: 0 / 0 gives NaN, and normalize does not prevent it.
  z.normalize();
  EXPECT_TRUE(std::isnan(z.x));
}

// Points and normals turn into vectors and back only when asked, and the
// round trip keeps every bit: a negative zero, a subnormal, a NaN's payload.
TEST(Vector3D, ExplicitConversionsKeepEveryBit) {
  // These traits see implicit conversions only, so dropping explicit from a constructor stops the
  // build here.
  static_assert(!std::is_convertible_v<Point3D, Vector3D> && !std::is_convertible_v<Vector3D, Point3D>);
  static_assert(!std::is_convertible_v<Normal, Vector3D> && !std::is_convertible_v<Vector3D, Normal>);
  static_assert(!std::is_assignable_v<Normal&, Vector3D> && !std::is_assignable_v<Vector3D&, Normal>);
  static_assert(!std::is_assignable_v<Point3D&, Vector3D> && !std::is_assignable_v<Vector3D&, Point3D>);

  const double nan = std::nan("0x5a5");
  const Vector3D v(-0.0, 0x1p-1074, nan);
  const Point3D p(v);
  const Normal n(v);
  for (const Vector3D& back : {p.toVector(), n.toVector()}) {
    // Comparing with == would not do: -0.0 equals 0.0, and a NaN never equals itself.
    EXPECT_EQ(std::memcmp(&back.x, &v.x, sizeof v.x), 0);
    EXPECT_EQ(std::memcmp(&back.y, &v.y, sizeof v.y), 0);
    EXPECT_EQ(std::memcmp(&back.z, &v.z, sizeof v.z), 0);
  }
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
