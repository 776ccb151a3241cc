#pragma once
// The two leaf columns that describe a leaf as a whole, which the model
// carries through to its result table: the leaf's length and its relative
// height in the canopy.

#include <vector>

#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

// A leaf is a connected piece of the facets of one leaf number (above 0):
// facets that share a vertex position belong to the same leaf, so that the
// leaf 3 of every plant in a file is a leaf of its own. On all facets of
// each leaf it sets
//   leafL  the distance between the leaf's two farthest-apart vertices, in
//          cm, as two sweeps find it (the vertex farthest from the leaf's
//          first vertex, then the one farthest from that): exact for the
//          long shapes of leaves, and linear in the leaf's size;
//   pos    the height of the leaf's centre (its facets' centres weighted by
//          area) above the canopy's lowest point, over the canopy's height:
//          0 at the bottom, 1 at the top (0 for a flat canopy).
// Facets that are not leaves get 0 for both.
void setLeafShapes(std::vector<CanopyFacet>& facets);

// Each leaf (a connected piece, as above) as a whole: its length (leafL)
// and its area, in cm and cm2, in no particular order.
struct LeafSize {
  double length = 0;
  double area = 0;
};
std::vector<LeafSize> leafSizes(const std::vector<CanopyFacet>& facets);

}  // namespace canopyimport
