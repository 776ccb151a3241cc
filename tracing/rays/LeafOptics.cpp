#include "tracing/rays/LeafOptics.h"

#include <cmath>

#include "shared/Constants.h"
#include "shared/Helpers.h"

namespace {

// Two doubles side by side, and the lanes of a comparison of two: each lane
// takes the same IEEE operations as one double alone.
typedef double DoublePair __attribute__((vector_size(16)));
typedef long long MaskPair __attribute__((vector_size(16)));

// Uniform in solid angle over one half of the sphere, not yet normalised:
// points of the cube [-1, 1]^3 kept when inside the unit ball and strictly
// on the wanted side of the plane through the origin normal to n. Each
// attempt costs three draws, x then y then z, accepted or not, and the next
// point's attempts start right after the last one's kept attempt: `count`
// points in a row are the first `count` attempts kept. Sixteen attempts are
// tested at a time, two side by side, without a branch (about one in four
// is kept, at random, so a branch per attempt is mostly mispredicted), and
// the points are picked from what was kept, each without waiting for the
// test of the one before; the sequence then gives up the draws of the
// attempts up to the last point's.
void randomPointsOnSide(const Vector3D& n, bool alongN, RandomSequence& random, int count, Vector3D* out) {
  constexpr int kAttempts = 16;
  static_assert(3 * kAttempts <= RandomSequence::kMaxPeek, "the attempts tested at once are peeked at once");
  const DoublePair nx = {n.x, n.x}, ny = {n.y, n.y}, nz = {n.z, n.z};
  const DoublePair zero = {0.0, 0.0}, one = {1.0, 1.0};
  int found = 0;
  for (;;) {
    const double* v = random.peekSigned(3 * kAttempts);
    unsigned kept = 0;
    for (int a = 0; a < kAttempts; a += 2) {
      const double* p = v + 3 * a;
      const DoublePair x = {p[0], p[3]}, y = {p[1], p[4]}, z = {p[2], p[5]};
      // ~(r > 1) rather than r <= 1, as !(x * x + y * y + z * z > 1).
      const MaskPair inBall = ~(x * x + y * y + z * z > one);
      const DoublePair side = x * nx + y * ny + z * nz;
      const MaskPair onSide = alongN ? ~(side <= zero) : ~(side >= zero);
      const MaskPair keep = inBall & onSide;
      kept |= static_cast<unsigned>(keep[0] & 1) << a;
      kept |= static_cast<unsigned>(keep[1] & 1) << (a + 1);
    }
    int last = -1;
    while (kept != 0 && found < count) {
      last = __builtin_ctz(kept);
      kept &= kept - 1;
      out[found++] = Vector3D(v[3 * last], v[3 * last + 1], v[3 * last + 2]);
    }
    if (found == count) {
      random.take(3 * (last + 1));
      return;
    }
    random.take(3 * kAttempts);
  }
}

Vector3D randomPointOnSide(const Vector3D& n, bool alongN, RandomSequence& random) {
  Vector3D point;
  randomPointsOnSide(n, alongN, random, 1, &point);
  return point;
}

Vector3D randomDirOnSide(const Vector3D& n, bool alongN, RandomSequence& random) {
  Vector3D out = randomPointOnSide(n, alongN, random);
  out.normalize();
  return out;
}

// The angle between two vectors from their dot product and lengths.
double angleFromDot(double dot, double lengthA, double lengthB) {
  double c = dot / (lengthA * lengthB);
  // Nearly parallel unit vectors can round just past +-1, where acos is NaN.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::acos(c);
}

// The leaf's BRDF for light that arrived from V on a surface with unit
// normal N (on V's side): a Cook-Torrance reflectance with a Beckmann
// distribution of micro-facet slopes, plus a constant diffuse floor
// (1 - s) * Rd that is not divided by pi. Unitless per steradian. The terms
// that depend on V and N alone are worked out once, for all five reflected
// directions of a hit, with the same operations as for one.
class IncidentBrdf {
 public:
  IncidentBrdf(const Vector3D& V, const Vector3D& N) : V_(V), N_(N), NV_(N * V), lengthN_(N.length()) {
    // Schlick's Fresnel factor, taken at the angle between N and V rather
    // than the more usual one between H and V.
    const double theta = angleFromDot(N * V, lengthN_, V.length());
    F_ = BRDF_F0 + (1 - BRDF_F0) * std::pow(1 - std::cos(theta), 5);
  }

  // The value for light leaving along L.
  double operator()(const Vector3D& L) const {
    const double s = BRDF_s, Rd = BRDF_Rd, m = BRDF_m;
    Vector3D H = V_ + L;  // half-way vector
    H.normalize();
    const double NH = N_ * H, NL = N_ * L, LH = L * H;

    // Shadowing and masking by neighbouring micro-facets.
    const double g1 = 2 * NH * NL / LH;
    const double g2 = 2 * NH * NV_ / LH;
    const double G = min(1, min(g1, g2));

    // Share of micro-facets turned along H.
    const double alpha = angleFromDot(N_ * H, lengthN_, H.length());
    const double D = std::exp(-std::pow(std::tan(alpha) / m, 2)) / (m * m * std::pow(std::cos(alpha), 4));

    return s * F_ * D * G / (PI * NV_ * NL) + (1 - s) * Rd;
  }

 private:
  Vector3D V_, N_;
  double NV_, lengthN_;
  double F_;
};

}  // namespace

int LeafOptics::reflect_rays(const Ray& ray, const Triangle& facet, const Point3D& hitPoint, double minFlux,
                             RandomSequence& random, Ray out[5]) const {
  return reflect_rays(ray, facet.normal.toVector(), facet.Kr, hitPoint, minFlux, random, out);
}

int LeafOptics::reflect_rays(const Ray& ray, const Vector3D& normal, double Kr, const Point3D& hitPoint,
                             double minFlux, RandomSequence& random, Ray out[5]) const {
  // The normal on the side the light came from: reflection leaves there.
  Vector3D n = normal;
  if (n * ray.direction > 0) n = -n;

  const double reflected = ray.photonFlux * Kr;  // umol s-1

  // The five directions first, whatever the flux: the random sequence
  // advances by the same draws whether or not rays are made.
  Vector3D d[5];
  randomPointsOnSide(n, true, random, 5, d);
  // Neither the BRDF nor the normalisation draws: for rays that are not
  // made they need not be worked out.
  if (!(reflected > minFlux)) return 0;
  for (Vector3D& direction : d) direction.normalize();

  const IncidentBrdf brdf(-ray.direction, n);
  double fr[5];
  for (int k = 0; k < 5; ++k) fr[k] = brdf(d[k]);
  const double S = fr[0] + fr[1] + fr[2] + fr[3] + fr[4];

  // Shared out by BRDF value, so the five rays carry exactly `reflected`.
  for (int k = 0; k < 5; ++k) out[k] = Ray(hitPoint, d[k], reflected * fr[k] / S);
  return 5;
}

Vector3D LeafOptics::get_transmit_dir(const Vector3D& n, RandomSequence& random) const {
  return randThroughRayDir(n, random);
}

Vector3D LeafOptics::randReflectRayDir(const Vector3D& n, RandomSequence& random) const {
  return randomDirOnSide(n, true, random);
}

Vector3D LeafOptics::randThroughRayDir(const Vector3D& n, RandomSequence& random) const {
  return randomDirOnSide(n, false, random);
}

double LeafOptics::getfr(const Vector3D& L, const Vector3D& V, const Vector3D& N) const {
  return IncidentBrdf(V, N)(L);
}
