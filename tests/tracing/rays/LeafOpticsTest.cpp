#include <gtest/gtest.h>

#include <cmath>

#include "shared/Constants.h"
#include "tests/tracing/TracingTestSupport.h"
#include "tracing/rays/LeafOptics.h"

namespace {

const Vector3D kUp(0, 0, 1);

// A unit vector in the x-z plane at `degrees` from +z, on the +x side or,
// mirrored in the normal, on the -x side.
Vector3D fromNormal(double degrees, bool mirrored = false) {
  const double r = degrees / 180 * PI;
  return Vector3D(mirrored ? -std::sin(r) : std::sin(r), 0, std::cos(r));
}

// A horizontal facet at z = 0 with its normal up; the rays below meet it at
// kHitPoint.
Triangle upFacet(double Kr) {
  Triangle facet(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(0, 1, 0));
  facet.Kr = Kr;
  return facet;
}
const Point3D kHitPoint(0.2, 0.2, 0);

}  // namespace

TEST(LeafOptics, BrdfValuesForTheLeafSurface) {
  struct Case { const char* name; Vector3D L, V; double fr, tolerance; };
  const Case cases[] = {
      {"L = V = N", kUp, kUp, 0.0870843, 5e-8},  // D = 1/m2, F = F0, G = 1
      {"V at 30 degrees, L mirrored", fromNormal(30, true), fromNormal(30), 0.114366, 5e-7},
      {"V at 60 degrees, L mirrored", fromNormal(60, true), fromNormal(60), 1.93435, 5e-6},
      {"V at 60 degrees, L = N", kUp, fromNormal(60), 0.00746158, 5e-9},  // just above the diffuse floor
  };
  const LeafOptics optics;
  for (const Case& c : cases) {
    EXPECT_NEAR(optics.getfr(c.L, c.V, kUp), c.fr, c.tolerance) << c.name;
  }
}

TEST(LeafOptics, BrdfOfVectorsWhoseCosineRoundsPastOneIsDefined) {
  // For this vector (a . a) / (|a| |a|) rounds to just above 1, where acos
  // would give NaN; the angle between a vector and itself is 0.
  const LeafOptics optics;
  const Vector3D a(0.6, 2.23, 0.468);
  ASSERT_GT((a * a) / (a.length() * a.length()), 1.0);
  EXPECT_TRUE(std::isfinite(optics.getfr(a, a, a)));
}

TEST(LeafOptics, RandomSideDirectionsDrawXYZInOrderAndRejectOutsideTheBall) {
  // Replay the draws by hand: attempts outside the ball or on the wrong side
  // are dropped whole, three draws each.
  const Vector3D n = Vector3D(1, -2, 0.5).hat();
  for (bool reflect : {true, false}) {
    RandomSequence replay(3);
    double x, y, z;
    int attempts = 0;
    for (;;) {
      ++attempts;
      x = replay.nextSigned();
      y = replay.nextSigned();
      z = replay.nextSigned();
      const double side = x * n.x + y * n.y + z * n.z;
      if (x * x + y * y + z * z <= 1 && (reflect ? side > 0 : side < 0)) break;
    }
    const int next = replay.next();

    RandomSequence random(3);
    const LeafOptics optics;
    const Vector3D out = reflect ? optics.randReflectRayDir(n, random) : optics.randThroughRayDir(n, random);
    const double length = std::sqrt(x * x + y * y + z * z);
    EXPECT_EQ(out.x, x / length);
    EXPECT_EQ(out.y, y / length);
    EXPECT_EQ(out.z, z / length);
    EXPECT_EQ(random.next(), next) << attempts << " attempts";
  }
}

TEST(LeafOptics, RandomSideDirectionsAreUnitAndOnTheirSide) {
  const LeafOptics optics;
  const Vector3D n = Vector3D(0.3, 0.4, -0.2).hat();
  RandomSequence random(17);
  for (int k = 0; k < 2000; ++k) {
    const Vector3D reflected = optics.randReflectRayDir(n, random);
    const Vector3D through = optics.randThroughRayDir(n, random);
    EXPECT_GT(reflected * n, 0.0);
    EXPECT_LT(through * n, 0.0);
    EXPECT_NEAR(reflected.length(), 1.0, 1e-15);
    EXPECT_NEAR(through.length(), 1.0, 1e-15);
  }
}

TEST(LeafOptics, TransmitDirectionIsARandomDirectionThroughTheLeaf) {
  const LeafOptics optics;
  RandomSequence random(8), replay(8);
  const Vector3D d = optics.get_transmit_dir(kUp, random);
  const Vector3D expected = optics.randThroughRayDir(kUp, replay);
  EXPECT_EQ(d.x, expected.x);
  EXPECT_EQ(d.y, expected.y);
  EXPECT_EQ(d.z, expected.z);
  EXPECT_LT(d.z, 0.0);
}

TEST(LeafOptics, ZeroReflectanceMakesNoRaysButSpendsTheDrawsOfFiveDirections) {
  const LeafOptics optics;
  const Triangle facet = upFacet(0);
  const Ray ray(Point3D(0.2, 0.2, 1), Vector3D(0, 0, -1), 100);

  RandomSequence random(21);
  Ray rays[5];
  EXPECT_EQ(optics.reflect_rays(ray, facet, kHitPoint, 1, random, rays), 0);
  const int next = random.next();

  RandomSequence replay(21);
  for (int k = 0; k < 5; ++k) optics.randReflectRayDir(kUp, replay);
  EXPECT_EQ(replay.next(), next);
  EXPECT_GE(drawsSince(21, next), 15);
}

TEST(LeafOptics, FiveReflectedRaysShareTheReflectedFluxByBrdf) {
  const LeafOptics optics;
  const Triangle facet = upFacet(0.1);
  const Vector3D incoming = Vector3D(0.5, -0.2, -1).hat();
  const Ray ray(Point3D(0, 0, 1), incoming, 100);

  RandomSequence random(4);
  Ray rays[5];
  ASSERT_EQ(optics.reflect_rays(ray, facet, kHitPoint, 1, random, rays), 5);

  // The same five directions, drawn again; each ray's share is fr_k / S.
  RandomSequence replay(4);
  Vector3D d[5];
  double fr[5], S = 0;
  for (int k = 0; k < 5; ++k) {
    d[k] = optics.randReflectRayDir(kUp, replay);
    fr[k] = optics.getfr(d[k], -incoming, kUp);
    S += fr[k];
  }
  double total = 0;
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rays[k].direction.x, d[k].x);
    EXPECT_EQ(rays[k].direction.y, d[k].y);
    EXPECT_EQ(rays[k].direction.z, d[k].z);
    EXPECT_GT(rays[k].direction.z, 0.0);
    EXPECT_EQ(rays[k].photonFlux, (100 * 0.1) * fr[k] / S);  // to the last bit
    EXPECT_EQ(rays[k].origin.x, 0.2);
    EXPECT_EQ(rays[k].origin.y, 0.2);
    EXPECT_EQ(rays[k].origin.z, 0.0);
    total += rays[k].photonFlux;
  }
  EXPECT_NEAR(total, 0.1 * 100, 1e-13);
}

TEST(LeafOptics, ReflectedFluxEqualToTheCutOffMakesNoRays) {
  const LeafOptics optics;
  const Triangle facet = upFacet(0.5);
  const Ray ray(Point3D(0.2, 0.2, 1), Vector3D(0, 0, -1), 10);  // reflects exactly 5
  RandomSequence random(1);
  Ray rays[5];
  EXPECT_EQ(optics.reflect_rays(ray, facet, kHitPoint, 5.0, random, rays), 0);
  EXPECT_EQ(optics.reflect_rays(ray, facet, kHitPoint, std::nextafter(5.0, 0.0), random, rays), 5);
}

TEST(LeafOptics, RayMeetingTheBackFaceIsReflectedOnTheBackSide) {
  const LeafOptics optics;
  const Triangle facet = upFacet(0.5);
  const Ray fromBelow(Point3D(0.2, 0.2, -1), Vector3D(0.1, 0, 1).hat(), 100);
  RandomSequence random(9);
  Ray rays[5];
  ASSERT_EQ(optics.reflect_rays(fromBelow, facet, kHitPoint, 1, random, rays), 5);
  for (const Ray& r : rays) EXPECT_LT(r.direction.z, 0.0);
}
