#pragma once
// A ray as Embree 3 takes it for one first-hit query, in single precision as
// Embree stores the scene: from `origin` along `direction`, the hits between
// `tnear` and `tfar`, and the hit cleared so that a miss reads
// RTC_INVALID_GEOMETRY_ID.

#include <embree3/rtcore.h>

#include "geometry/Point3D.h"
#include "geometry/Vector3D.h"

inline RTCRayHit embreeRay(const Point3D& origin, const Vector3D& direction, float tnear, float tfar) {
  RTCRayHit r;
  r.ray.org_x = static_cast<float>(origin.x);
  r.ray.org_y = static_cast<float>(origin.y);
  r.ray.org_z = static_cast<float>(origin.z);
  r.ray.dir_x = static_cast<float>(direction.x);
  r.ray.dir_y = static_cast<float>(direction.y);
  r.ray.dir_z = static_cast<float>(direction.z);
  r.ray.tnear = tnear;
  r.ray.tfar = tfar;
  r.ray.time = 0;
  r.ray.mask = 0xFFFFFFFFu;
  r.ray.id = 0;
  r.ray.flags = 0;
  r.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  r.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  return r;
}
