/*
 * Derives a facet's unit normal and area from its vertices, and answers ray and box queries from
 * the vertices alone.
 */
#include "geometry/Triangle.h"

#include <cstddef>

#include "geometry/FacetEdges.h"
#include "shared/Helpers.h"

static_assert(offsetof(Triangle, normal) >= 64 && offsetof(Triangle, Kt) + sizeof(double) <= 128,
              "the normal, Kr and Kt of a facet share its second cache line");

Triangle::Triangle(const Point3D& v1, const Point3D& v2, const Point3D& v3) : vertex1(v1), vertex2(v2), vertex3(v3) {
  compute_normal();
}

void Triangle::compute_normal() {
  Vector3D cross = (vertex2 - vertex1) ^ (vertex3 - vertex1);
  // Half the parallelogram that the two edges span: edges (3, 0, 0) and (0, 4, 0) give a cross
  // product of length 12, so 6 cm2. Vertices changed later need another call.
  area = 0.5 * cross.length();
  normal = Normal(cross);
  normal.normalize();
}

bool Triangle::hit(const Ray& ray, double& tmin) const { return FacetEdges(vertex1, vertex2, vertex3).hit(ray, tmin); }

BBox Triangle::get_bounding_box() const {
  const double pad = 1e-6;
  return BBox(min(min(vertex1.x, vertex2.x), vertex3.x) - pad, max(max(vertex1.x, vertex2.x), vertex3.x) + pad,
              min(min(vertex1.y, vertex2.y), vertex3.y) - pad, max(max(vertex1.y, vertex2.y), vertex3.y) + pad,
              min(min(vertex1.z, vertex2.z), vertex3.z) - pad, max(max(vertex1.z, vertex2.z), vertex3.z) + pad);
}
