#pragma once
// One leaf facet: its three vertices, unit normal and area, and the leaf
// attributes read from the canopy file. What the run computes for a facet,
// hour by hour, is kept apart in the run's FacetResults table, under the
// facet's position in the canopy.

#include "geometry/BBox.h"
#include "geometry/Normal.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"

// A ray's tracer reads of the facet it meets only the normal, Kr and Kt:
// they sit side by side, and each facet starts a cache line, so that the
// three come in one line (bytes 72 to 112) whatever the facet.
class alignas(64) Triangle {
 public:
  Point3D vertex1, vertex2, vertex3;  // cm; counter-clockwise seen from above = normal up
  Normal normal;                      // unit, (v2 - v1) x (v3 - v1) normalised
  double Kr = 0;                      // reflectance, fraction
  double Kt = 0;                      // transmittance, fraction
  double area = 0;                    // cm2

  int leafID = 0;     // leaf number; 0 and below get no photosynthesis
  int plant = 1;      // the plant the facet belongs to, from 1 (the plant file; one plant without it)
  double depth = 0;   // depth in the canopy, for the nitrogen profile
  double leafL = 0;
  double pos = 0;
  double SPAD = 0;    // printed but never set by any reader
  double NpArea = 0;

  Triangle() = default;
  // The vertices, with the normal and the area they give.
  Triangle(const Point3D& v1, const Point3D& v2, const Point3D& v3);

  // Sets normal and area from the vertices.
  void compute_normal();

  // Cramer's-rule intersection. On a hit at t >= kEpsilon sets tmin and
  // returns true; otherwise leaves tmin alone.
  bool hit(const Ray& ray, double& tmin) const;

  // The facet's box, padded by 1e-6 on every side.
  BBox get_bounding_box() const;
};
