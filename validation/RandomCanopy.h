#pragma once
// Random canopies with a known answer: small equilateral leaves, centres
// uniform in the box, orientations uniform on the sphere (projection
// G = 0.5 in every direction), the same for the same seed.

#include <cstdint>
#include <vector>

#include "geometry/Triangle.h"

struct RandomCanopyPlan {
  double side = 40;       // cm, the box's width in x and y
  double height = 12;     // cm, the box's height; the leaves fill 1 to height - 1
  double lai = 2;         // one-sided leaf area over ground area
  double leafArea = 0.2;  // cm2 a leaf
  double Kr = 0, Kt = 0;  // optics of every leaf
  std::uint32_t seed = 1;
};

std::vector<Triangle> randomCanopy(const RandomCanopyPlan& plan);
