// The build without Embree 3: no BVH engine, and the run says so before it
// reads anything (see the run's settings checks).

#include "tracing/bvh/BvhEngine.h"

bool bvhEngineBuilt() { return false; }

std::unique_ptr<RayEngine> makeBvhEngine(const std::vector<Triangle>&, const Point3D&, const Point3D&, int) {
  return nullptr;
}
