#pragma once
// The extent of the converted canopy and a simulation box (positions 3 to 8
// of canopyps) that holds it: strictly inside in x and y, as the model needs
// to keep a facet in its table, with room above for the lattices.

#include <cstddef>
#include <optional>
#include <vector>

#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

struct Extent {
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};  // cm, x y z
};

struct SimulationBox {
  double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;  // cm

  double groundArea() const { return (maxX - minX) * (maxY - minY); }  // cm2
};

Extent extentOf(const std::vector<CanopyFacet>& facets);

// Whole centimetres around the canopy, as the model's own warning proposes:
// x from floor(lo) - 1 to ceil(hi) + 1, the same in y, z from floor(lo) to
// ceil(hi) + 1. With a period (a row crop repeating every `periodX` cm in x,
// say) the box is that wide instead, centred on the canopy.
SimulationBox boxHolding(const Extent& e, std::optional<double> periodX, std::optional<double> periodY);

// Facets not strictly inside the box in x and y: the model would leave them
// out of its table (only possible with a period narrower than the canopy).
std::size_t facetsOutside(const std::vector<CanopyFacet>& facets, const SimulationBox& box);

}  // namespace canopyimport
