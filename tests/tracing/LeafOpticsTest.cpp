/*
 * Checks how a leaf surface scatters light: the reflectance function, the vector helpers, the
 * random directions and the reflected rays built from them. get_reflect_dir_2 draws five
 * directions on the side the ray came from, weights each with getfr and shares the reflected flux
 * among new rays, which the caller must delete. The random functions share one sequence, so
 * several tests seed it, call the code, then seed it again and repeat the draws to get the
 * expected result. A change in the number or order of draws breaks those tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shared/Constants.h"
#include "geometry/Random.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/LeafOptics.h"

namespace {

const Vector3D kUp(0, 0, 1);

// A unit vector in the x-z plane at `degrees` from +z, on the +x side or,
// mirrored in the normal, on the -x side.
Vector3D fromNormal(double degrees, bool mirrored = false) {
  const double r = degrees / 180 * PI;
  // Mirroring flips only x, so two vectors at the same angle on opposite sides have the normal as
  // their half-way vector.
  return Vector3D(mirrored ? -std::sin(r) : std::sin(r), 0, std::cos(r));
}

// A horizontal facet at z = 0 with its normal up, as left by a ray that met
// it at (0.2, 0.2, 0).
Triangle upFacet(double Kr) {
  Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0), 1, 0, 0, 0, 0, Kr, 0, 12, 12, 1);
  // No ray is traced here, so the hit point is set by hand; the reflected rays start from it.
  facet.hitPoint = Point3D(0.2, 0.2, 0);
  return facet;
}

// Clearing after the deletes leaves no dangling pointers in a vector that may be filled again.
void deleteAll(std::vector<Ray*>& rays) {
  for (Ray* r : rays) delete r;
  rays.clear();
}

}  // namespace

TEST(LeafOptics, BrdfValuesForTheLeafSurface) {
  struct Case { const char* name; Vector3D L, V; double fr, tolerance; };
  // In the first three cases the half-way vector is the normal, and fr grows with the angle. In
  // the last it is tilted by 30 degrees, and the highlight has almost vanished. Each tolerance is
  // half a unit of the last digit given.
  const Case cases[] = {
      {"L = V = N", kUp, kUp, 0.0870843, 5e-8},  // D = 1/m2, F = F0, G = 1
      {"V at 30 degrees, L mirrored", fromNormal(30, true), fromNormal(30), 0.114366, 5e-7},
      {"V at 60 degrees, L mirrored", fromNormal(60, true), fromNormal(60), 1.93435, 5e-6},
      {"V at 60 degrees, L = N", kUp, fromNormal(60), 0.00746158, 5e-9},  // just above the diffuse floor
  };
  const LeafOptics optics;
  for (const Case& c : cases) {
    EXPECT_NEAR(optics.getfr(650, c.L, c.V, kUp), c.fr, c.tolerance) << c.name;
    // Passing 0 or 650 as the first argument must give the same value to the last bit.
    EXPECT_EQ(optics.getfr(0, c.L, c.V, kUp), optics.getfr(650, c.L, c.V, kUp)) << c.name;
  }
}

TEST(LeafOptics, AngleOfParallelVectorsIsZeroNotNaN) {
  const LeafOptics optics;
  // For this vector (a . a) / (|a| |a|) rounds to just above 1.
  const Vector3D a(0.6, 2.23, 0.468);
  // Makes sure the rounding really goes above 1, where acos gives NaN; otherwise the next check
  // would prove nothing.
  ASSERT_GT((a * a) / (a.length() * a.length()), 1.0);
  EXPECT_EQ(optics.vAngle(a, a), 0.0);
  EXPECT_EQ(optics.vAngle(a, -a), PI);
  // Lengths 2 and 3 show that the arguments need not be unit vectors.
  EXPECT_DOUBLE_EQ(optics.vAngle(Vector3D(2, 0, 0), Vector3D(0, 3, 0)), PI / 2);
}

TEST(LeafOptics, MidLineIsTheUnitHalfWayVector) {
  const LeafOptics optics;
  const Vector3D h = optics.vMidLine(Vector3D(1, 0, 0), Vector3D(0, 1, 0));
  EXPECT_DOUBLE_EQ(h.x, std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(h.y, std::sqrt(0.5));
  EXPECT_EQ(h.z, 0.0);
}

TEST(LeafOptics, RandomSideDirectionsDrawXYZInOrderAndRejectOutsideTheBall) {
  // Replay the draws by hand: attempts outside the ball or on the wrong side
  // are dropped whole, three draws each.
  const Vector3D n = Vector3D(1, -2, 0.5).hat();
  for (bool reflect : {true, false}) {
    seedRandom(3);
    double x, y, z;
    int attempts = 0;
    for (;;) {
      ++attempts;
      // All three are drawn before any test, so a rejected attempt always costs three draws.
      x = randomSigned();
      y = randomSigned();
      z = randomSigned();
      const double side = x * n.x + y * n.y + z * n.z;
      // The side test is strict, so a vector in the facet's plane is rejected for both sides. This
      // also rules out the zero vector, so the length divided by below is never 0.
      if (x * x + y * y + z * z <= 1 && (reflect ? side > 0 : side < 0)) break;
    }
    // The value after the last draw used; meeting it again below shows that the code made the same
    // number of draws.
    const int next = randomInt();

    seedRandom(3);
    const LeafOptics optics;
    Vector3D out;
    if (reflect) {
      optics.randReflectRayDir(n, out);
    } else {
      optics.randThroughRayDir(n, out);
    }
    const double length = std::sqrt(x * x + y * y + z * z);
    // Exact equality holds only if the code also divides by the length; multiplying by its
    // reciprocal could differ in the last bit.
    EXPECT_EQ(out.x, x / length);
    EXPECT_EQ(out.y, y / length);
    EXPECT_EQ(out.z, z / length);
    EXPECT_EQ(randomInt(), next) << attempts << " attempts";
  }
}

TEST(LeafOptics, RandomSideDirectionsAreUnitAndOnTheirSide) {
  const LeafOptics optics;
  const Vector3D n = Vector3D(0.3, 0.4, -0.2).hat();
  seedRandom(17);
  for (int k = 0; k < 2000; ++k) {
    Vector3D reflected, through;
    optics.randReflectRayDir(n, reflected);
    optics.randThroughRayDir(n, through);
    EXPECT_GT(reflected * n, 0.0);
    EXPECT_LT(through * n, 0.0);
    EXPECT_NEAR(reflected.length(), 1.0, 1e-15);
    EXPECT_NEAR(through.length(), 1.0, 1e-15);
  }
}

TEST(LeafOptics, TransmitDirectionIgnoresTheIncomingDirection) {
  const LeafOptics optics;
  seedRandom(8);
  const Vector3D first = optics.get_transmit_dir(Vector3D(0, 0, 1), kUp);
  // The same seed gives the same draws, so only the incoming direction differs between the two
  // calls.
  seedRandom(8);
  const Vector3D second = optics.get_transmit_dir(Vector3D(1, 0, 0), kUp);
  EXPECT_EQ(first.x, second.x);
  EXPECT_EQ(first.y, second.y);
  EXPECT_EQ(first.z, second.z);
  EXPECT_LT(first.z, 0.0);
}

TEST(LeafOptics, ZeroReflectanceMakesNoRaysButSpendsTheDrawsOfFiveDirections) {
  const LeafOptics optics;
  Triangle facet = upFacet(0);
  const Ray ray(Point3D(0.2, 0.2, 1), Vector3D(0, 0, -1), 100);

  seedRandom(21);
  std::vector<Ray*> rays;
  // The directions are drawn even though there is no flux to share. Returning before the draws
  // would shift the random sequence for everything traced afterwards.
  optics.get_reflect_dir_2(ray, &facet, rays, 1);
  const int next = randomInt();
  EXPECT_TRUE(rays.empty());

  seedRandom(21);
  Vector3D d;
  for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, d);
  EXPECT_EQ(randomInt(), next);
  // Five directions at three draws or more each make 15 the least possible.
  EXPECT_GE(drawsSince(21, next), 15);
}

TEST(LeafOptics, FiveReflectedRaysShareTheReflectedFluxByBrdf) {
  const LeafOptics optics;
  Triangle facet = upFacet(0.1);
  const Vector3D incoming = Vector3D(0.5, -0.2, -1).hat();
  // This ray does not pass through the hit point, so the origins checked below can only come from
  // facet.hitPoint.
  const Ray ray(Point3D(0, 0, 1), incoming, 100);

  seedRandom(4);
  std::vector<Ray*> rays;
  optics.get_reflect_dir_2(ray, &facet, rays, 1);
  ASSERT_EQ(rays.size(), 5u);

  // The same five directions, drawn again; each ray's share is fr_k / S.
  seedRandom(4);
  Vector3D d[5];
  double fr[5], S = 0;
  for (int k = 0; k < 5; ++k) {
    optics.randReflectRayDir(kUp, d[k]);
    // The view vector points back to where the ray came from, hence the minus sign.
    fr[k] = optics.getfr(650, d[k], -incoming, kUp);
    S += fr[k];
  }
  double total = 0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rays[k]->direction.x, d[k].x);
    EXPECT_EQ(rays[k]->direction.y, d[k].y);
    EXPECT_EQ(rays[k]->direction.z, d[k].z);
    EXPECT_GT(rays[k]->direction.z, 0.0);
    // The order of operations matters for the last bit: flux times Kr first, then the weight, then
    // the sum. Five equal weights would give each ray 10 / 5 = 2.
    EXPECT_EQ(rays[k]->photonFlux, (100 * 0.1) * fr[k] / S);  // to the last bit
    EXPECT_EQ(rays[k]->origin.x, 0.2);
    EXPECT_EQ(rays[k]->origin.y, 0.2);
    EXPECT_EQ(rays[k]->origin.z, 0.0);
    total += rays[k]->photonFlux;
  }
  EXPECT_NEAR(total, 0.1 * 100, 1e-13);
  deleteAll(rays);
}

TEST(LeafOptics, ReflectedFluxEqualToTheCutOffMakesNoRays) {
  const LeafOptics optics;
  Triangle facet = upFacet(0.5);
  const Ray ray(Point3D(0.2, 0.2, 1), Vector3D(0, 0, -1), 10);  // reflects exactly 5
  std::vector<Ray*> rays;
  optics.get_reflect_dir_2(ray, &facet, rays, 5.0);
  EXPECT_TRUE(rays.empty());
  // The cut-off is compared with the whole reflected flux, not with each share: the five rays
  // average 1, far below it, and are still made.
  optics.get_reflect_dir_2(ray, &facet, rays, std::nextafter(5.0, 0.0));
  EXPECT_EQ(rays.size(), 5u);
  deleteAll(rays);
}

TEST(LeafOptics, RayMeetingTheBackFaceIsReflectedOnTheBackSide) {
  const LeafOptics optics;
  Triangle facet = upFacet(0.5);
  // The normal is recomputed from the vertices before use.
  facet.normal = Normal(0, 0, -1);
  // The ray travels up, along the normal, so it meets the back face.
  const Ray fromBelow(Point3D(0.2, 0.2, -1), Vector3D(0.1, 0, 1).hat(), 100);
  std::vector<Ray*> rays;
  seedRandom(9);
  optics.get_reflect_dir_2(fromBelow, &facet, rays, 1);
  // The call writes to the facet: the wrong normal set above has been replaced by the one from the
  // vertices.
  EXPECT_EQ(facet.normal.z, 1.0);
  ASSERT_EQ(rays.size(), 5u);
  for (const Ray* r : rays) EXPECT_LT(r->direction.z, 0.0);
  deleteAll(rays);
}
