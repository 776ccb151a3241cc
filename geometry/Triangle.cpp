#include "geometry/Triangle.h"

#include <algorithm>
#include <new>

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

Triangle::Triangle(const Triangle& other) {
  copy_fields(other);
  make_series(other.hours_.slots);
  copy_series(other);
}

Triangle& Triangle::operator=(const Triangle& other) {
  if (this == &other) return *this;
  copy_fields(other);
  if (hours_.slots != other.hours_.slots) {
    free_series();
    make_series(other.hours_.slots);
  }
  copy_series(other);
  return *this;
}

Triangle::~Triangle() { free_series(); }

void Triangle::copy_fields(const Triangle& other) {
  vertex1 = other.vertex1;
  vertex2 = other.vertex2;
  vertex3 = other.vertex3;
  hitPoint = other.hitPoint;
  normal = other.normal;
  area = other.area;
  leafID = other.leafID;
  depth = other.depth;
  leafL = other.leafL;
  pos = other.pos;
  SPAD = other.SPAD;
  Kr = other.Kr;
  Kt = other.Kt;
  NpArea = other.NpArea;
}

void Triangle::size_series(double startHour, double endHour, double intervalHour) {
  make_series(static_cast<std::size_t>(hourSlots(startHour, endHour, intervalHour)));
}

void Triangle::make_series(std::size_t slots) {
  // One allocation holds an array of the doubles and, after it, an array of
  // the ints; both are made there as arrays of their own type, zeroed.
  const std::size_t valueBytes = kDoubleSeries * slots * sizeof(double);
  unsigned char* block = static_cast<unsigned char*>(::operator new(valueBytes + slots * sizeof(int)));
  ::new (block) double[kDoubleSeries * slots]();
  ::new (block + valueBytes) int[slots]();
  hours_.base = block;
  hours_.slots = static_cast<std::uint32_t>(slots);
}

void Triangle::copy_series(const Triangle& other) {
  std::copy(other.directFront.begin(), other.directFront.begin() + kDoubleSeries * other.hours_.slots,
            directFront.begin());
  std::copy(other.RbcLim.begin(), other.RbcLim.end(), RbcLim.begin());
}

void Triangle::free_series() { ::operator delete(static_cast<void*>(hours_.base)); }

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

// The series' windows reach the facet's HourBlock by a 16-bit distance.
static_assert(sizeof(Triangle) < 32768, "a facet too large for its series windows");
