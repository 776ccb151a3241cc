#include "tracing/rays/DiffuseSky.h"

#include <cmath>

namespace {

// Points of the cube [-1, 1]^3, kept only when they lie in the lower half
// of the unit ball.
Vector3D uniformDown(RandomSequence& random) {
  Vector3D d;
  for (;;) {
    d.x = random.nextSigned();
    d.y = random.nextSigned();
    d.z = random.nextSigned();
    if (d.z >= 0) continue;
    if (d.x * d.x + d.y * d.y + d.z * d.z > 1) continue;
    break;
  }
  d.normalize();
  return d;
}

// Malley's method: a point uniform in the unit disk lifted onto the
// hemisphere is distributed as cos(theta).
Vector3D cosineDown(RandomSequence& random) {
  for (;;) {
    const double x = random.nextSigned();
    const double y = random.nextSigned();
    const double r2 = x * x + y * y;
    if (r2 >= 1) continue;
    return Vector3D(x, y, -std::sqrt(1 - r2));
  }
}

Vector3D overcastDown(RandomSequence& random) {
  for (;;) {
    const Vector3D d = cosineDown(random);
    const double u = (random.nextSigned() + 1) / 2;
    if (u < (1 - 2 * d.z) / 3) return d;  // cos(theta) = -d.z
  }
}

}  // namespace

bool skyNamed(const std::string& name, Sky& sky) {
  if (name == "uniform") sky = Sky::Uniform;
  else if (name == "isotropic") sky = Sky::Isotropic;
  else if (name == "overcast") sky = Sky::Overcast;
  else return false;
  return true;
}

Vector3D drawDiffuseDirection(RandomSequence& random, Sky sky) {
  switch (sky) {
    case Sky::Uniform: return uniformDown(random);
    case Sky::Isotropic: return cosineDown(random);
    case Sky::Overcast: return overcastDown(random);
  }
  return uniformDown(random);
}

Vector3D drawLambertianUp(RandomSequence& random) {
  const Vector3D d = cosineDown(random);
  return Vector3D(d.x, d.y, -d.z);
}
