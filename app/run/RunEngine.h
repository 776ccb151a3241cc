#pragma once
// The ray engine a run traces on: the grid of cells (the rand mode's, and
// stream mode's with --engine grid) or the BVH, checked and built over the
// run's box.

#include <memory>
#include <vector>

#include "app/settings/CommandLine.h"
#include "app/tables/RunOutcome.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "tracing/grid/RayEngine.h"

// Refuses a box or canopy the engine cannot hold (the grid's cell limit) or
// a machine without the memory for the run, then builds the engine over the
// facets, which must stay unchanged while it is in use. The results will
// hold `hours` hour slots, with the light's series when `lightSeries`. The
// summary gets the grid's cell count (0 on the BVH).
std::unique_ptr<RayEngine> buildRunEngine(const RunSettings& s, const std::vector<Triangle>& facets, int hours,
                                          bool lightSeries, RunSummary& summary, Log& log);
