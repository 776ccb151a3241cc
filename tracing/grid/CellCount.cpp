#include "tracing/grid/CellCount.h"

#include <cmath>

CellCounts predictCellCounts(const Point3D& lower, const Point3D& upper, int facetCount) {
  // About eight cells per facet, two per axis along the edge s of the volume
  // each facet would fill. Float on purpose: the counts depend on the
  // single-precision steps (20 / 9.999999 + 1 truncates to 3, where
  // 20 / 10.000001 + 1 would give 2). With no facets v and s are infinite
  // and every count is 1.
  const float wx = static_cast<float>(upper.x - lower.x);
  const float wy = static_cast<float>(upper.y - lower.y);
  const float wz = static_cast<float>(upper.z - lower.z);
  const float multiplier = 2.0f;
  const float v = (wx * wy * wz) / static_cast<float>(facetCount);
  // The exponent is the float 0.3333333f (0.3333333134651184), not 1/3.
  const float s = static_cast<float>(std::pow(static_cast<double>(v), static_cast<double>(0.3333333f)));
  CellCounts counts;
  counts.x = multiplier * wx / s + 1.0f;
  counts.y = multiplier * wy / s + 1.0f;
  counts.z = multiplier * wz / s + 1.0f;
  return counts;
}

double totalCells(const CellCounts& counts) {
  // The grid truncates each count to an int; a NaN count stays NaN here.
  return std::trunc(static_cast<double>(counts.x)) * std::trunc(static_cast<double>(counts.y)) *
         std::trunc(static_cast<double>(counts.z));
}
