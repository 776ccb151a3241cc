#pragma once
// The box's empty top. Both lattices start at max_z, so the empty space
// between it and the canopy is crossed by every ray: the rays that cross it
// nearly level (the diffuse lattice's lowest directions, light scattered
// up) wrap round the box's sides many times, and the tracing bound ends
// some of them, their light lost (the budget's tracing_bound); where the
// lattice falls on the facets moves with max_z too. A note when the top
// stands far above the canopy, a warning when the light lost is noticeable.

#include <vector>

#include "app/settings/CommandLine.h"
#include "app/tables/TableFrame.h"
#include "climate/Climate.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "tracing/rays/LightBudget.h"

// The highest point of the canopy's facets, and the canopy's height: that
// point above the box's floor, min_z (the ground).
struct CanopyTop {
  bool any = false;  // the canopy has facets
  double top = 0;    // cm
  double height = 0;  // cm
};
CanopyTop canopyTop(const RunSettings& settings, const std::vector<Triangle>& facets);

// Before tracing: a note when max_z stands more than the canopy's height
// above its highest facet.
void noteHighBoxTop(const RunSettings& settings, const std::vector<Triangle>& facets, Log& log);

// The share of an hour's incident light above which the light lost to the
// tracing bound is warned about.
inline constexpr double kTracingBoundShare = 0.0005;

// After tracing: a warning when any hour lost more than kTracingBoundShare
// of its incident light to the tracing bound, with the worst hour, the
// likely cause and what to change. Direct light of an hour whose sun is
// below the horizon is lost to the bound as well, for a cause of its own
// that SunDownLight.h tells: it is left out here.
void warnTracingBoundLoss(const RunSettings& settings, const std::vector<Triangle>& facets, const TableFrame& table,
                          const LightBudget& budget, const Climate& climate, Log& log);
