/*
 * Fills a box with equilateral leaves drawn from one seeded generator: for each a normal, then a
 * centre, then a turn about the normal.
 */
#include "validation/RandomCanopy.h"

#include <cmath>
#include <random>

std::vector<Triangle> randomCanopy(const RandomCanopyPlan& plan) {
  std::mt19937 gen(plan.seed);
  // Clear of the box's sides, where the grid would leave leaves out.
  std::uniform_real_distribution<double> across(0.5, plan.side - 0.5), up(1, plan.height - 1), unit(-1, 1),
      turn(0, 2 * M_PI);
  // From area = 3 sqrt(3) / 4 r^2: 0.2 cm2 gives r = 0.39 cm, within the 0.5 cm margin at the
  // sides.
  const double r = std::sqrt(plan.leafArea * 4 / (3 * std::sqrt(3.0)));  // circumradius of the leaf
  const int count = static_cast<int>(std::lround(plan.lai * plan.side * plan.side / plan.leafArea));
  std::vector<Triangle> leaves;
  leaves.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    Vector3D n;
    // Points of the cube outside the unit sphere are drawn again, else directions towards its
    // corners would be favoured.
    do {
      n = Vector3D(unit(gen), unit(gen), unit(gen));
    } while (n.length() > 1 || n.length() < 1e-3);
    n.normalize();
    Vector3D u = std::fabs(n.z) < 0.9 ? (n ^ Vector3D(0, 0, 1)) : (n ^ Vector3D(1, 0, 0));
    u.normalize();
    const Vector3D v = n ^ u;
    const Point3D c(across(gen), across(gen), up(gen));
    const double a = turn(gen);
    Point3D p[3];
    for (int j = 0; j < 3; ++j) {
      const double angle = a + j * 2 * M_PI / 3;
      p[j] = c + (r * std::cos(angle)) * u + (r * std::sin(angle)) * v;
    }
    Triangle leaf(p[0], p[1], p[2]);
    leaf.leafID = 1;
    leaf.Kr = plan.Kr;
    leaf.Kt = plan.Kt;
    leaves.push_back(leaf);
  }
  return leaves;
}
