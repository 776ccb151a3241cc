#pragma once
// The ray lattice of the run driver: origins at the top of the box, x in the
// outer loop and y in the inner, the coordinates advanced by repeated
// addition of the spacing nd while below max - nd.

#include <vector>

#include "bench/CanopySet.h"
#include "geometry/Point3D.h"

// The spacing (cm) that puts about raysPerSide x raysPerSide origins on the
// box: one spacing for both axes, as the program has, from the box's area.
double latticeSpacing(const CanopyBox& box, int raysPerSide);

std::vector<Point3D> latticeOrigins(const CanopyBox& box, double nd);
