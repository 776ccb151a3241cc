#pragma once
// The ray-facet intersection test by Cramer's rule, on what it needs of the
// facet: vertex1 and the edge columns a = v1 - v2 and b = v1 - v3.
// Triangle::hit forms them on the fly; the grid keeps them packed, one after
// another, for its walk. Both give the same bits: a difference of the same
// two doubles is the same double whenever it is formed.

#include "shared/Constants.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"

struct FacetEdges {
  double v1x, v1y, v1z;  // vertex1, cm
  double ax, ay, az;     // vertex1 - vertex2
  double bx, by, bz;     // vertex1 - vertex3

  FacetEdges() = default;
  FacetEdges(const Point3D& v1, const Point3D& v2, const Point3D& v3)
      : v1x(v1.x), v1y(v1.y), v1z(v1.z),
        ax(v1.x - v2.x), ay(v1.y - v2.y), az(v1.z - v2.z),
        bx(v1.x - v3.x), by(v1.y - v3.y), bz(v1.z - v3.z) {}

  // Solves origin + t d = v1 + beta (v2 - v1) + gamma (v3 - v1). On a hit
  // (beta, gamma >= 0, beta + gamma <= 1, t >= kEpsilon) sets t and returns
  // true; otherwise leaves t alone.
  bool hit(const Ray& ray, double& t) const {
    double beta, gamma;
    return hit(ray, t, beta, gamma);
  }

  // The same, also setting the hit's barycentric coordinates beta and gamma.
  bool hit(const Ray& ray, double& t, double& betaHit, double& gammaHit) const {
    // The columns of the system: a, b, the direction and r = v1 - origin,
    // named by component as the expansion below uses them.
    const double a = ax, b = bx, c = ray.direction.x, d = v1x - ray.origin.x;
    const double e = ay, f = by, g = ray.direction.y, h = v1y - ray.origin.y;
    const double i = az, j = bz, k = ray.direction.z, l = v1z - ray.origin.z;

    // Shared 2x2 minors of the four determinants.
    const double m = f * k - g * j, n = h * k - g * l, p = f * l - h * j;
    const double q = g * i - e * k, s = e * j - f * i;

    const double D = a * m + b * q + c * s;
    // A zero D (ray parallel to the plane) could only give an infinite or
    // NaN distance, which the nearest-hit choice never takes: reject it here.
    if (D == 0.0) return false;

    // All three quotients, then one verdict: the same values and tests as
    // rejecting step by step, but one well-predicted branch (most facets
    // miss) instead of four that go either way. A NaN passes each test, as
    // it would step by step.
    const double r = e * l - h * i;
    const double beta = (d * m - b * n - c * p) / D;
    const double gamma = (a * n + d * q + c * r) / D;
    const double tHit = (a * p - b * r + d * s) / D;
    const bool inside = !(beta < 0.0) & !(gamma < 0.0) & !(beta + gamma > 1.0) & !(tHit < kEpsilon);
    if (!inside) return false;
    t = tHit;
    betaHit = beta;
    gammaHit = gamma;
    return true;
  }
};

// Two doubles side by side: the test of two facets at once runs on pairs,
// each half with the same IEEE operations as the test of one facet.
typedef double DoublePair __attribute__((vector_size(16)));
typedef long long MaskPair __attribute__((vector_size(16)));

// FacetEdges::hit for two facets at once: hit[k] tells whether facet k was
// met, t[k] its distance when it was.
inline void hitBoth(const FacetEdges& p0, const FacetEdges& p1, const Ray& ray, bool hit[2], double t[2]) {
  const double ox = ray.origin.x, oy = ray.origin.y, oz = ray.origin.z;
  const DoublePair a = {p0.ax, p1.ax}, b = {p0.bx, p1.bx}, c = {ray.direction.x, ray.direction.x};
  const DoublePair d = DoublePair{p0.v1x, p1.v1x} - DoublePair{ox, ox};
  const DoublePair e = {p0.ay, p1.ay}, f = {p0.by, p1.by}, g = {ray.direction.y, ray.direction.y};
  const DoublePair h = DoublePair{p0.v1y, p1.v1y} - DoublePair{oy, oy};
  const DoublePair i = {p0.az, p1.az}, j = {p0.bz, p1.bz}, k = {ray.direction.z, ray.direction.z};
  const DoublePair l = DoublePair{p0.v1z, p1.v1z} - DoublePair{oz, oz};

  const DoublePair m = f * k - g * j, n = h * k - g * l, p = f * l - h * j;
  const DoublePair q = g * i - e * k, s = e * j - f * i;
  const DoublePair D = a * m + b * q + c * s;
  const DoublePair r = e * l - h * i;
  const DoublePair beta = (d * m - b * n - c * p) / D;
  const DoublePair gamma = (a * n + d * q + c * r) / D;
  const DoublePair tHit = (a * p - b * r + d * s) / D;

  // ~(x < y) rather than x >= y: a NaN passes, as in the test of one facet.
  const DoublePair zero = {0.0, 0.0}, one = {1.0, 1.0}, epsilon = {kEpsilon, kEpsilon};
  const MaskPair inside = (D != zero) & ~(beta < zero) & ~(gamma < zero) & ~(beta + gamma > one) &
                          ~(tHit < epsilon);
  hit[0] = inside[0] != 0;
  hit[1] = inside[1] != 0;
  t[0] = tHit[0];
  t[1] = tHit[1];
}
