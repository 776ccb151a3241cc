#pragma once
// Facets wrapped into the repeating tile. The model repeats its box without
// end sideways, so a leaf reaching past one side of the box is, in the
// stand, the neighbour's leaf reaching in from the opposite side; but the
// model keeps only facets strictly inside the box. Each facet that crosses
// a side is cut along it into triangles, and the pieces outside are moved by
// one period into the tile, with their leaf number, optics, plant and leaf
// columns, so that the canopy the model simulates holds exactly the leaf
// area of the plants.

#include <cstddef>
#include <vector>

#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

struct WrapCounts {
  std::size_t crossing = 0;  // facets cut along a side of the box
  std::size_t pieces = 0;    // the triangles they became
  std::size_t moved = 0;     // pieces, and whole facets beyond a side, moved into the tile
};

// The box as the model reads it from the printed numbers (ten significant
// digits): the tile that the canopy is wrapped into must be that one.
SimulationBox boxAsPrinted(const SimulationBox& box);

// Wraps every facet into the box in x and y, in place; facets inside stay as
// they are and in their order, a facet that crosses gives way to its pieces.
//
// The tile is the box less a margin at each side of 2e-5 cm (or 1e-8 of
// the box's coordinates, if more): the pieces cut along a side keep that far
// inside it, so that a corner on the side stays strictly inside once the
// file's ten digits are written, and a piece is moved by the tile's width,
// the period less twice the margin (0.4 um in all). A corner within half
// the margin of a side counts as on it: a facet is never cut into a sliver
// next to its own corner. Areas are kept to rounding (the cut points are the
// edges' own points).
WrapCounts wrapIntoBox(std::vector<CanopyFacet>& facets, const SimulationBox& box);

}  // namespace canopyimport
