#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "shared/Constants.h"
#include "geometry/FacetEdges.h"
#include "geometry/Ray.h"

namespace {

// The unit right triangle at z = 0, normal up.
const Point3D kV1(0, 0, 0), kV2(1, 0, 0), kV3(0, 1, 0);

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Outcome {
  bool hit;
  double t;
};

Outcome single(const FacetEdges& f, const Ray& ray) {
  Outcome o{false, -1};
  o.hit = f.hit(ray, o.t);
  return o;
}

// The facet test as it reads step by step, rejecting as soon as one of the
// conditions fails: beta < 0, gamma < 0, beta + gamma > 1, t < kEpsilon.
Outcome stepByStep(const Point3D& v1, const Point3D& v2, const Point3D& v3, const Ray& ray) {
  const double a = v1.x - v2.x, b = v1.x - v3.x, c = ray.direction.x, d = v1.x - ray.origin.x;
  const double e = v1.y - v2.y, f = v1.y - v3.y, g = ray.direction.y, h = v1.y - ray.origin.y;
  const double i = v1.z - v2.z, j = v1.z - v3.z, k = ray.direction.z, l = v1.z - ray.origin.z;
  const double m = f * k - g * j, n = h * k - g * l, p = f * l - h * j;
  const double q = g * i - e * k, s = e * j - f * i;
  const double D = a * m + b * q + c * s;
  if (D == 0.0) return {false, -1};
  const double beta = (d * m - b * n - c * p) / D;
  if (beta < 0.0) return {false, -1};
  const double r = e * l - h * i;
  const double gamma = (a * n + d * q + c * r) / D;
  if (gamma < 0.0) return {false, -1};
  if (beta + gamma > 1.0) return {false, -1};
  const double t = (a * p - b * r + d * s) / D;
  if (t < kEpsilon) return {false, -1};
  return {true, t};
}

}  // namespace

TEST(FacetEdges, OneVerdictDecidesAsTheStepByStepTest) {
  // Edges, a vertex, t exactly kEpsilon, a ray along the plane (D = 0), a
  // ray from behind, and plain inside and outside cases.
  struct Case { const char* what; Point3D origin; Vector3D direction; bool hit; };
  const Case cases[] = {
      {"inside", Point3D(0.2, 0.3, 2), Vector3D(0, 0, -1), true},
      {"on the edge v1-v2", Point3D(0.5, 0, 1), Vector3D(0, 0, -1), true},
      {"on the hypotenuse", Point3D(0.5, 0.5, 1), Vector3D(0, 0, -1), true},
      {"at vertex 3", Point3D(0, 1, 3), Vector3D(0, 0, -1), true},
      {"t exactly kEpsilon", Point3D(0.25, 0.25, kEpsilon), Vector3D(0, 0, -1), true},
      {"t just below kEpsilon", Point3D(0.25, 0.25, 0.5 * kEpsilon), Vector3D(0, 0, -1), false},
      {"along the plane", Point3D(-1, 0.2, 0), Vector3D(1, 0, 0), false},
      {"from below, slanted", Point3D(0.1, 0.1, -2), Vector3D(0.1, 0.2, 1).hat(), true},
      {"outside", Point3D(0.8, 0.8, 1), Vector3D(0, 0, -1), false},
      {"facet behind the ray", Point3D(0.2, 0.2, 1), Vector3D(0, 0, 1), false},
  };
  const FacetEdges edges(kV1, kV2, kV3);
  for (const Case& c : cases) {
    const Ray ray(c.origin, c.direction, 1);
    const Outcome expected = stepByStep(kV1, kV2, kV3, ray);
    const Outcome o = single(edges, ray);
    EXPECT_EQ(expected.hit, c.hit) << c.what;
    EXPECT_EQ(o.hit, expected.hit) << c.what;
    if (expected.hit) {
      EXPECT_TRUE(sameBits(o.t, expected.t)) << c.what;
    }
  }

  // And over random facets and rays, to the last bit.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> coord(-2, 2), dir(-1, 1);
  auto point = [&] { return Point3D(coord(gen), coord(gen), coord(gen)); };
  for (int k = 0; k < 100000; ++k) {
    const Point3D v1 = point(), v2 = point(), v3 = point();
    const Ray ray(point(), Vector3D(dir(gen), dir(gen), dir(gen)), 1);
    const Outcome expected = stepByStep(v1, v2, v3, ray);
    const Outcome o = single(FacetEdges(v1, v2, v3), ray);
    ASSERT_EQ(o.hit, expected.hit) << "case " << k;
    if (expected.hit) {
      ASSERT_TRUE(sameBits(o.t, expected.t)) << "case " << k;
    }
  }
}

TEST(FacetEdges, TwoAtOnceAgreesWithOneAtATime) {
  // Random facets and rays near them: both halves of the pair test must give
  // exactly what the single test gives, met or not, to the last bit.
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> coord(-2, 2), dir(-1, 1);
  auto point = [&] { return Point3D(coord(gen), coord(gen), coord(gen)); };
  int met = 0;
  for (int k = 0; k < 200000; ++k) {
    const FacetEdges p(point(), point(), point()), q(point(), point(), point());
    Vector3D d(dir(gen), dir(gen), dir(gen));
    if (k % 7 == 0) d.z = 0;  // parallel to some planes
    const Ray ray(point(), d, 1);

    bool hit[2];
    double t[2];
    hitBoth(p, q, ray, hit, t);
    const Outcome one[2] = {single(p, ray), single(q, ray)};
    for (int lane = 0; lane < 2; ++lane) {
      ASSERT_EQ(hit[lane], one[lane].hit) << "case " << k << " lane " << lane;
      if (one[lane].hit) {
        ASSERT_TRUE(sameBits(t[lane], one[lane].t)) << "case " << k << " lane " << lane;
        ++met;
      }
    }
  }
  EXPECT_GT(met, 10000);  // the sweep meets facets often enough to mean something
}

TEST(FacetEdges, TwoAtOnceOnADegenerateFacetAndAFlatRay) {
  // A zero-area facet (D = 0 for every ray) beside a good one; a ray along
  // the good facet's plane (D = 0 there too).
  const FacetEdges flat(Point3D(0, 0, 0), Point3D(1, 1, 1), Point3D(2, 2, 2));
  const FacetEdges good(kV1, kV2, kV3);
  bool hit[2];
  double t[2];
  hitBoth(flat, good, Ray(Point3D(0.2, 0.2, 1), Vector3D(0, 0, -1), 1), hit, t);
  EXPECT_FALSE(hit[0]);
  ASSERT_TRUE(hit[1]);
  EXPECT_EQ(t[1], 1.0);
  hitBoth(good, flat, Ray(Point3D(-1, 0.2, 0), Vector3D(1, 0, 0), 1), hit, t);
  EXPECT_FALSE(hit[0]);
  EXPECT_FALSE(hit[1]);
}
