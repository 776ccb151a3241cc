#include "tracing/Compound.h"

#include "geometry/Constants.h"

bool Compound::hit(const Ray& ray, double& tmin, int& index, int& face) const {
  tmin = kHugeValue;
  bool found = false;
  double t = kHugeValue;
  const int count = static_cast<int>(triangleList.size());
  for (int j = 0; j < count; ++j) {
    Triangle* facet = triangleList[j];
    // Strict comparison: of two facets at the same distance the earlier wins.
    if (facet->hit(ray, t) && tmin > t) {
      found = true;
      tmin = t;
      index = j;
      face = (ray.direction * Vector3D(facet->normal) < 0) ? 1 : -1;
    }
  }
  return found;
}
