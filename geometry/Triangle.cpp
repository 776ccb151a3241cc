#include "geometry/Triangle.h"

#include "geometry/Constants.h"
#include "geometry/Helpers.h"
#include "geometry/HourRange.h"

Triangle::Triangle(const Point3D& v1, const Point3D& v2, const Point3D& v3, int leafID_, double leafL_,
                   double pos_, double depth_, double Kt_, double Kr_, double NpArea_, double startHour,
                   double endHour, double intervalHour)
    : vertex1(v1), vertex2(v2), vertex3(v3) {
  compute_normal();
  size_series(startHour, endHour, intervalHour);
  leafID = leafID_;
  leafL = leafL_;
  pos = pos_;
  depth = depth_;
  Kt = Kt_;
  Kr = Kr_;
  NpArea = NpArea_;
}

Triangle::Triangle(double startHour, double endHour, double intervalHour) {
  size_series(startHour, endHour, intervalHour);
}

void Triangle::size_series(double startHour, double endHour, double intervalHour) {
  const std::size_t slots = static_cast<std::size_t>(hourSlots(startHour, endHour, intervalHour));
  for (std::vector<double>* s : {&directFront, &directBack, &diffuseFront, &diffuseBack, &scatteredFront,
                                 &scatteredBack, &Tleaf, &gs, &Ci, &Isat, &A}) {
    s->assign(slots, 0.0);
  }
  RbcLim.assign(slots, 0);
}

void Triangle::compute_normal() {
  Vector3D cross = (vertex2 - vertex1) ^ (vertex3 - vertex1);
  area = 0.5 * cross.length();
  normal = cross;
  normal.normalize();
}

bool Triangle::hit(const Ray& ray, double& tmin) {
  // Solve origin + t d = v1 + beta (v2 - v1) + gamma (v3 - v1) by Cramer's
  // rule with the columns a = v1 - v2, b = v1 - v3, d and r = v1 - origin.
  const double a = vertex1.x - vertex2.x, b = vertex1.x - vertex3.x, c = ray.direction.x,
               d = vertex1.x - ray.origin.x;
  const double e = vertex1.y - vertex2.y, f = vertex1.y - vertex3.y, g = ray.direction.y,
               h = vertex1.y - ray.origin.y;
  const double i = vertex1.z - vertex2.z, j = vertex1.z - vertex3.z, k = ray.direction.z,
               l = vertex1.z - ray.origin.z;

  // Shared 2x2 minors of the four determinants.
  const double m = f * k - g * j, n = h * k - g * l, p = f * l - h * j;
  const double q = g * i - e * k, s = e * j - f * i;

  const double D = a * m + b * q + c * s;
  // A zero D (ray parallel to the plane) could only give an infinite or NaN
  // distance, which the nearest-hit choice never takes: reject it here.
  if (D == 0.0) return false;

  const double beta = (d * m - b * n - c * p) / D;
  if (beta < 0.0) return false;

  const double r = e * l - h * i;
  const double gamma = (a * n + d * q + c * r) / D;
  if (gamma < 0.0) return false;
  if (beta + gamma > 1.0) return false;

  const double t = (a * p - b * r + d * s) / D;
  if (t < kEpsilon) return false;

  tmin = t;
  hitPoint = ray.origin + t * ray.direction;
  return true;
}

BBox Triangle::get_bounding_box() const {
  const double pad = 1e-6;
  return BBox(min(min(vertex1.x, vertex2.x), vertex3.x) - pad, max(max(vertex1.x, vertex2.x), vertex3.x) + pad,
              min(min(vertex1.y, vertex2.y), vertex3.y) - pad, max(max(vertex1.y, vertex2.y), vertex3.y) + pad,
              min(min(vertex1.z, vertex2.z), vertex3.z) - pad, max(max(vertex1.z, vertex2.z), vertex3.z) + pad);
}
