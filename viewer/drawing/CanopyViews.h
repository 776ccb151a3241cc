#pragma once
// Pictures of the canopy at one hour: the facets seen from above (x–y) and
// from the side (x–z), each facet filled by the colour of a chosen quantity,
// with axes in cm and a colour bar. Every facet is one filled polygon whose
// hover text names it (facet 1 is the table's first data line), its leaf and
// its value; nothing else in the picture is a polygon.

#include <string>

#include "viewer/drawing/ColourScale.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/GroundBox.h"
#include "viewer/tables/Quantity.h"

namespace viewer {

struct ViewSettings {
  GroundBox box;
  int hourIndex = 0;
  Quantity quantity = Quantity::PPFD;
  ColourScale scale{0, 1};
};

// The colour scale for the quantity at hour index h: its robust range
// (ColourScale::robust) over the facets that carry it.
ColourScale scaleOf(const FacetTable& table, int h, Quantity q);

// Number of facets with a vertex outside the box in x or y; the pictures clip
// them at the frame.
int facetsOutside(const FacetTable& table, const GroundBox& box);

// Seen from above, x to the right (north) and y up (west); facets drawn in
// order of rising mean height, so that the highest cover the lower ones.
std::string topViewSvg(const FacetTable& table, const ViewSettings& settings);

// Seen from the east (the -y side) looking west, x to the right and z up;
// facets drawn from the west side (largest mean y) to the east side, so that
// nearer facets cover farther ones.
std::string sideViewSvg(const FacetTable& table, const ViewSettings& settings);

}  // namespace viewer
