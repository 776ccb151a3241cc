#pragma once
// An axis-aligned box: closed for the overlap tests of cell placement, open
// for inside().

#include "geometry/Point3D.h"

class BBox {
 public:
  double x0, y0, z0;  // lower corner
  double x1, y1, z1;  // upper corner

  BBox() : x0(0), y0(0), z0(0), x1(0), y1(0), z1(0) {}
  // Each axis's lower then upper bound, unlike the field order.
  BBox(double x0_, double x1_, double y0_, double y1_, double z0_, double z1_)
      : x0(x0_), y0(y0_), z0(z0_), x1(x1_), y1(y1_), z1(z1_) {}
  BBox& operator=(const BBox& b) = default;
  BBox(const BBox& b) = default;

  // Strictly inside: a point on a face is not.
  bool inside(const Point3D& p) const {
    return x0 < p.x && p.x < x1 && y0 < p.y && p.y < y1 && z0 < p.z && p.z < z1;
  }
};
