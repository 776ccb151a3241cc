#pragma once
// The vertical profiles as a picture: the mean absorbed PPFD of each layer
// against its height, and against the leaf area index above it, one line per
// hour coloured from the first hour (violet) to the last (yellow).

#include "viewer/drawing/Charts.h"
#include "viewer/tables/ProfileTable.h"

namespace viewer {

// Two panels on the PPFD axis: height (cm, the layer's middle) and leaf
// area index from the top (the layer's middle). Layers without leaf area
// have no PPFD and are left out of their line. The legend beside the
// height panel names the hours of both.
LineChart profileChart(const ProfileTable& profile);

}  // namespace viewer
