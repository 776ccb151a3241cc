#pragma once
// The hour a picture or the web page shows first.

#include <vector>

#include "viewer/front/ViewerOptions.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/FacetTable.h"

namespace viewer {

// The index of --hour in the table (ViewerError, usage, when the table
// holds no such hour); without it the hour at which the canopy absorbs the
// most light, the first of equal ones: the picture most people want to see
// first.
int shownHour(const FacetTable& table, const ViewerOptions& o, const std::vector<HourTotals>& totals);

}  // namespace viewer
