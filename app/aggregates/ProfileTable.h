#pragma once
// The vertical profiles as CSV: one row per hour, cut and layer, with the
// layer's leaf area, its mean absorbed PPFD, its sunlit share and the light
// of its sunlit and shaded parts, and its net assimilation and
// transpiration per ground area (so that the layers of a cut add up to the
// canopy totals).

#include <ostream>
#include <vector>

#include "app/aggregates/Profile.h"
#include "app/tables/TableFrame.h"

// The header and, hour by hour, every layer of each cut.
void writeProfileCsv(std::ostream& out, const std::vector<ProfileLayer>& layers, const TableFrame& table);
