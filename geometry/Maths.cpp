#include "geometry/Maths.h"

#include <cmath>

#include "shared/Constants.h"

namespace {

// Far narrower than rounding error on purpose: a value that is zero in exact
// arithmetic but comes out a hair off zero is treated as non-zero.
bool isZero(double x) { return x > -1e-90 && x < 1e-90; }

// Real cube root with the sign of x; pow alone is undefined for x < 0.
double cubeRoot(double x) {
  if (x > 0) return std::pow(x, 1 / 3.0);
  if (x < 0) return -std::pow(-x, 1 / 3.0);
  return 0;
}

}  // namespace

int SolveQuadric(double* c, double* s) {
  // Normal form x^2 + 2px + q = 0.
  double p = c[1] / (2 * c[2]);
  double q = c[0] / c[2];
  double D = p * p - q;

  if (isZero(D)) {
    s[0] = -p;
    return 1;
  }
  // Negative, or not a number: no real root.
  if (!(D > 0)) return 0;

  double sqrtD = std::sqrt(D);
  s[0] = sqrtD - p;
  s[1] = -sqrtD - p;
  return 2;
}

int SolveCubic(double* c, double* s) {
  // Normal form x^3 + a2 x^2 + a1 x + a0 = 0.
  double a2 = c[2] / c[3];
  double a1 = c[1] / c[3];
  double a0 = c[0] / c[3];

  // x = y - a2/3 removes the square term: y^3 + 3py + 2q = 0.
  double p = (a1 - a2 * a2 / 3) / 3;
  double q = ((2.0 / 27) * (a2 * a2 * a2) - a2 * a1 / 3 + a0) / 2;

  double p3 = p * p * p;
  double D = q * q + p3;

  int count;
  if (isZero(D)) {
    if (isZero(q)) {
      // One triple root.
      s[0] = 0;
      count = 1;
    } else {
      // A single and a double root.
      double u = cubeRoot(-q);
      s[0] = 2 * u;
      s[1] = -u;
      count = 2;
    }
  } else if (D < 0) {
    // Three distinct real roots: the trigonometric solution.
    double phi = std::acos(-q / std::sqrt(-p3)) / 3;
    double t = 2 * std::sqrt(-p);
    s[0] = t * std::cos(phi);
    s[1] = -t * std::cos(phi + PI / 3);
    s[2] = -t * std::cos(phi - PI / 3);
    count = 3;
  } else {
    // One real root (Cardano's formula).
    double sqrtD = std::sqrt(D);
    double u = cubeRoot(sqrtD - q);
    double v = -cubeRoot(sqrtD + q);
    s[0] = u + v;
    count = 1;
  }

  double shift = a2 / 3;
  for (int i = 0; i < count; ++i) s[i] -= shift;
  return count;
}

int SolveQuartic(double* c, double* s) {
  // Normal form x^4 + a3 x^3 + a2 x^2 + a1 x + a0 = 0.
  double a3 = c[3] / c[4];
  double a2 = c[2] / c[4];
  double a1 = c[1] / c[4];
  double a0 = c[0] / c[4];

  // x = y - a3/4 removes the cube term: y^4 + py^2 + qy + r = 0.
  double a3sq = a3 * a3;
  double p = -(3.0 / 8) * a3sq + a2;
  double q = a3sq * a3 / 8 - a3 * a2 / 2 + a1;
  double r = -(3.0 / 256) * (a3sq * a3sq) + a3sq * a2 / 16 - a3 * a1 / 4 + a0;

  double coeffs[4];
  int count;
  if (isZero(r)) {
    // y (y^3 + py + q) = 0: the cubic's roots, then the root 0.
    coeffs[0] = q;
    coeffs[1] = p;
    coeffs[2] = 0;
    coeffs[3] = 1;
    count = SolveCubic(coeffs, s);
    s[count++] = 0;
  } else {
    // One root z of the resolvent cubic splits the quartic into two quadratics.
    coeffs[0] = r * p / 2 - q * q / 8;
    coeffs[1] = -r;
    coeffs[2] = -p / 2;
    coeffs[3] = 1;
    SolveCubic(coeffs, s);
    double z = s[0];

    double u = z * z - r;
    double v = 2 * z - p;
    // A negative (or undefined) radicand leaves no real root at all.
    if (isZero(u)) {
      u = 0;
    } else if (u > 0) {
      u = std::sqrt(u);
    } else {
      return 0;
    }
    if (isZero(v)) {
      v = 0;
    } else if (v > 0) {
      v = std::sqrt(v);
    } else {
      return 0;
    }

    coeffs[0] = z - u;
    coeffs[1] = q < 0 ? -v : v;
    coeffs[2] = 1;
    count = SolveQuadric(coeffs, s);

    coeffs[0] = z + u;
    coeffs[1] = q < 0 ? v : -v;
    coeffs[2] = 1;
    count += SolveQuadric(coeffs, s + count);
  }

  double shift = a3 / 4;
  for (int i = 0; i < count; ++i) s[i] -= shift;
  return count;
}
