#include "import/canopy/LeafDepth.h"

#include <algorithm>
#include <numeric>

namespace canopyimport {

void setDepths(std::vector<CanopyFacet>& facets, double groundArea) {
  std::vector<std::size_t> order(facets.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so that facets at the same height keep the file's order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return facets[a].centreZ() > facets[b].centreZ(); });
  double above = 0;  // cm2 of leaf above
  for (std::size_t i : order) {
    facets[i].depth = above / groundArea;
    if (facets[i].leaf > 0) above += facets[i].area();
  }
}

}  // namespace canopyimport
