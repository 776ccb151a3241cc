#pragma once
// The direction of a diffuse-light lattice ray: the sky sends its light
// uniformly in solid angle from the upper hemisphere.

#include "geometry/Vector3D.h"
#include "shared/RandomSequence.h"

// A random unit direction pointing down (z < 0), uniform in solid angle:
// rejection sampling, three draws (x, y, z) an attempt.
Vector3D drawDiffuseDirection(RandomSequence& random);
