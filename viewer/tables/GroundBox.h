#pragma once
// The horizontal extent of the simulated box. The facet table does not hold
// it, so the user names it; it frames the pictures and is the ground area
// that canopy totals are divided by.

namespace viewer {

struct GroundBox {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;  // cm

  // Ground area in m2 (cm2 times 1e-4).
  double groundArea() const { return (maxX - minX) * (maxY - minY) * 1e-4; }
};

}  // namespace viewer
