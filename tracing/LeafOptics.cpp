#include "tracing/LeafOptics.h"

#include <cmath>

#include "geometry/Constants.h"
#include "geometry/Helpers.h"
#include "geometry/Random.h"

namespace {

// Uniform in solid angle over one half of the sphere: points of the cube
// [-1, 1]^3 kept when inside the unit ball and strictly on the wanted side of
// the plane through the origin normal to n. Each attempt costs three draws,
// x then y then z, accepted or not.
Vector3D randomDirOnSide(const Vector3D& n, bool alongN) {
  for (;;) {
    const double x = randomSigned();
    const double y = randomSigned();
    const double z = randomSigned();
    if (x * x + y * y + z * z > 1) continue;
    const double side = x * n.x + y * n.y + z * n.z;
    if (alongN ? side <= 0 : side >= 0) continue;
    Vector3D out(x, y, z);
    out.normalize();
    return out;
  }
}

}  // namespace

void LeafOptics::get_reflect_dir_2(Ray ray, Triangle* facet, std::vector<Ray*>& scattered,
                                   double minFlux) const {
  facet->compute_normal();
  // The normal on the side the light came from: reflection leaves there.
  Vector3D n(facet->normal);
  if (n * ray.direction > 0) n = -n;

  const double reflected = ray.photonFlux * facet->Kr;  // umol s-1

  // Directions and BRDF values first, whatever the flux: the random sequence
  // advances by the same draws whether or not rays are made.
  const Vector3D toLight = -ray.direction;
  Vector3D d[5];
  double fr[5];
  for (int k = 0; k < 5; ++k) {
    randReflectRayDir(n, d[k]);
    fr[k] = getfr(650, d[k], toLight, n);
  }
  const double S = fr[0] + fr[1] + fr[2] + fr[3] + fr[4];

  // Shared out by BRDF value, so the five rays carry exactly `reflected`.
  if (reflected > minFlux) {
    for (int k = 0; k < 5; ++k) {
      scattered.push_back(new Ray(facet->hitPoint, d[k], reflected * fr[k] / S));
    }
  }
}

Vector3D LeafOptics::get_transmit_dir(Vector3D /*incoming*/, Vector3D n) const {
  Vector3D out;
  randThroughRayDir(n, out);
  return out;
}

void LeafOptics::randReflectRayDir(Vector3D n, Vector3D& out) const { out = randomDirOnSide(n, true); }

void LeafOptics::randThroughRayDir(Vector3D n, Vector3D& out) const { out = randomDirOnSide(n, false); }

// Cook-Torrance reflectance with a Beckmann distribution of micro-facet
// slopes, plus a constant diffuse floor (1 - s) * Rd that is not divided by
// pi. Unitless per steradian.
double LeafOptics::getfr(double /*wavelength*/, Vector3D L, Vector3D V, Vector3D N) const {
  const double s = BRDF_s, Rd = BRDF_Rd, m = BRDF_m, F0 = BRDF_F0;

  const Vector3D H = vMidLine(V, L);
  const double NH = N * H, NL = N * L, NV = N * V, LH = L * H;

  // Shadowing and masking by neighbouring micro-facets.
  const double g1 = 2 * NH * NL / LH;
  const double g2 = 2 * NH * NV / LH;
  const double G = min(1, min(g1, g2));

  // Share of micro-facets turned along H.
  const double alpha = vAngle(N, H);
  const double D = std::exp(-std::pow(std::tan(alpha) / m, 2)) / (m * m * std::pow(std::cos(alpha), 4));

  // Schlick's Fresnel factor, taken at the angle between N and V rather than
  // the more usual one between H and V.
  const double theta = vAngle(N, V);
  const double F = F0 + (1 - F0) * std::pow(1 - std::cos(theta), 5);

  return s * F * D * G / (PI * NV * NL) + (1 - s) * Rd;
}

Vector3D LeafOptics::vMidLine(Vector3D a, Vector3D b) const {
  Vector3D mid = a + b;
  mid.normalize();
  return mid;
}

double LeafOptics::vAngle(Vector3D a, Vector3D b) const {
  double c = (a * b) / (a.length() * b.length());
  // Nearly parallel unit vectors can round just past +-1, where acos is NaN.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return std::acos(c);
}
