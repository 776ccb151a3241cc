#pragma once
// One leaf facet: geometry, leaf attributes and the hour-by-hour light it
// absorbed and the leaf model's results.

#include <cstdint>

#include "geometry/HourSeries.h"
#include "geometry/Normal.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "tracing/BBox.h"

class Triangle {
 public:
  Point3D vertex1, vertex2, vertex3;  // cm; counter-clockwise seen from above = normal up
  Point3D hitPoint;                   // where the last successful hit(), or the grid trace that chose it, met the facet
  Normal normal;                      // unit, (v2 - v1) x (v3 - v1) normalised
  double area = 0;                    // cm2

  // Absorbed photon flux of the whole facet per hour (umol s-1), by light
  // type and by the face the ray met.
  HourSeries<double> directFront{hours_, doubles(0)}, directBack{hours_, doubles(1)};
  HourSeries<double> diffuseFront{hours_, doubles(2)}, diffuseBack{hours_, doubles(3)};
  HourSeries<double> scatteredFront{hours_, doubles(4)}, scatteredBack{hours_, doubles(5)};

  // Leaf model results per hour.
  HourSeries<double> Tleaf{hours_, doubles(6)};  // degrees C
  HourSeries<double> gs{hours_, doubles(7)};     // mmol m-2 s-1
  HourSeries<double> Ci{hours_, doubles(8)};     // umol mol-1
  HourSeries<double> Isat{hours_, doubles(9)};   // umol m-2 s-1
  HourSeries<int> RbcLim{hours_, doubles(kDoubleSeries)};  // 1 Rubisco-limited, 0 electron-transport-limited

  int leafID = 0;     // leaf number; 0 and below get no photosynthesis
  double depth = 0;   // depth in the canopy, for the nitrogen profile
  double leafL = 0;
  double pos = 0;
  double SPAD = 0;    // printed but never set by any reader
  double Kr = 0;      // reflectance, fraction
  double Kt = 0;      // transmittance, fraction
  double NpArea = 0;
  HourSeries<double> A{hours_, doubles(10)};  // net assimilation, umol m-2 s-1

  // Note the order: Kt before Kr.
  Triangle(const Point3D& v1, const Point3D& v2, const Point3D& v3, int leafID, double leafL, double pos,
           double depth, double Kt, double Kr, double NpArea, double startHour, double endHour,
           double intervalHour);
  Triangle(double startHour, double endHour, double intervalHour);
  // A copy has its own hour data, with the same entries, and its own
  // windows on them. (No moves: a move copies.)
  Triangle(const Triangle& other);
  Triangle& operator=(const Triangle& other);
  virtual ~Triangle();

  void compute_normal();

  // Cramer's-rule intersection. On a hit at t >= kEpsilon sets tmin and
  // hitPoint and returns true; otherwise changes nothing.
  bool hit(const Ray& ray, double& tmin);

  // The facet's box, padded by 1e-6 on every side.
  BBox get_bounding_box() const;

 private:
  // The series live in one block that the facet owns: the eleven series of
  // doubles one after another (directFront to scatteredBack, Tleaf, gs, Ci,
  // Isat, A), then RbcLim. Each series is a window on it.
  static constexpr std::uint16_t kDoubleSeries = 11;
  // Where series k of the doubles starts, in bytes per slot.
  static constexpr std::uint16_t doubles(std::uint16_t k) { return static_cast<std::uint16_t>(k * sizeof(double)); }
  HourBlock hours_;

  void size_series(double startHour, double endHour, double intervalHour);
  // A zeroed block for `slots` entries per series, recorded in hours_.
  void make_series(std::size_t slots);
  // The entries of every series of `other`, which has as many slots.
  void copy_series(const Triangle& other);
  void free_series();
  // Every field but the series.
  void copy_fields(const Triangle& other);
};
