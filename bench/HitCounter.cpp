#include "bench/HitCounter.h"

#include "geometry/Ray.h"
#include "tracing/Grid.h"

namespace {

std::uint64_t hitCalls = 0;

}  // namespace

namespace HitCounter {

std::uint64_t calls() { return hitCalls; }
void reset() { hitCalls = 0; }

}  // namespace HitCounter

// The linker sends every outside call of
//   bool Grid::hit(Ray&, double&, const int&, int) const
// (mangled _ZNK4Grid3hitER3RayRdRKii) here and names the real member
// __real_<symbol>. A const member function takes its object as a hidden first
// argument, so a plain function with the object pointer first has the same
// calling convention. The CMake file of the bench adds the --wrap option.
extern "C" {

bool __real__ZNK4Grid3hitER3RayRdRKii(const Grid* grid, Ray& ray, double& tmin, const int& hour, int lightType);

bool __wrap__ZNK4Grid3hitER3RayRdRKii(const Grid* grid, Ray& ray, double& tmin, const int& hour, int lightType) {
  ++hitCalls;
  return __real__ZNK4Grid3hitER3RayRdRKii(grid, ray, tmin, hour, lightType);
}

}
