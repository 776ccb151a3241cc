#include "geometry/Triangle.h"

#include "geometry/Constants.h"
#include "geometry/FacetEdges.h"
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
  double t;
  if (!FacetEdges(vertex1, vertex2, vertex3).hit(ray, t)) return false;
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
