#include "tracing/DiffuseSky.h"

Vector3D drawDiffuseDirection(RandomSequence& random) {
  // Points of the cube [-1, 1]^3, kept only when they lie in the lower half
  // of the unit ball.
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
