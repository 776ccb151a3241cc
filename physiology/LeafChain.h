#pragma once
// The leaf model's chain on several threads, with the chain's own results.
// One record serves the whole run, facet after facet and hour after hour,
// and prepare() leaves three of its fields (A, Isat, RbcLim) as the
// previous evaluation left them: through the stomata model's A each
// facet-hour depends on the one before. The chain runs here by speculation:
// the leaf facets are cut into blocks, each block started from a guess of
// the record it will receive (the chain run from a blank record over a few
// facets before it) and evaluated on whichever thread is free; then a pass
// in canopy order keeps every facet whose incoming record equals, bit for
// bit, the one its predecessor really leaves, and evaluates the others
// again. The chain forgets where it started within a few facets, so a
// wrong guess costs the first facets of a block; the results are the
// sequential chain's in every bit, whatever the threads.

#include <cstddef>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"
#include "shared/Log.h"

// The fields of the record that prepare() keeps: all that one evaluation
// hands to the next.
struct CarriedRecord {
  double A = 0, Isat = 0;
  int RbcLim = 0;
  static CarriedRecord of(const PSparameters& leaf) { return {leaf.A, leaf.Isat, leaf.RbcLim}; }
  void into(PSparameters& leaf) const;
  // Equal in every bit (a NaN equals the same NaN; 0 and -0 differ).
  bool sameBits(const CarriedRecord& other) const;
};

// Facet f's hours in order, from `leaf`, which is left as the last hour
// left it; the results (the transpiration among them) stored, the
// evaluations and failed checks tallied into `report` (facet f's first
// failure named there when it is the report's first). Writes the results'
// air temperature of hour i into parameters.Tair before hour i.
void evaluateFacetHours(std::size_t f, const Triangle& facet, FacetResults& results, InputParameters& parameters,
                        const LeafModelSwitches& on, PSparameters& leaf, Log& log, LeafCheckReport& report);

// The whole chain as LeafPS::run_FarquharModel runs it once the results
// hold every hour's air temperature, on `threads` threads (2 or more), its
// diagnostic lines told to `log` in the chain's order. parameters.Tair is
// left as the sequential chain leaves it.
LeafCheckReport runLeafChainOnThreads(const std::vector<Triangle>& facets, FacetResults& results,
                                      InputParameters& parameters, const LeafModelSwitches& on, int threads,
                                      Log& log);
