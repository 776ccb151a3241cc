#pragma once
// Stream mode with K repeats: every hour's lattices traced K times, with the
// seeds S, S + 1, ..., S + K - 1, and the light of each facet-hour taken as
// the mean of the K; beside it, the standard error of each facet-hour's PPFD
// and of each part of the light budget, the Monte Carlo error of the run.

#include <cstdint>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "tracing/grid/RayEngine.h"
#include "tracing/rays/LightBudget.h"
#include "tracing/hours/LightTracing.h"

class StreamRepeats {
 public:
  // All but the log must outlive the repeats.
  StreamRepeats(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results, LightBudget& budget,
                const LightTracing& how, Log& log);

  // Both lattices of hour index i, K times, under the sun's direction and
  // the PPFD above the canopy; the means into the results and the budget,
  // the errors into ppfdError and budgetError. Returns the lattice rays of
  // one repeat.
  long traceHour(int i, const Vector3D& sun, double directPPFD, double diffusePPFD);

  std::vector<double> ppfdError;  // facet-major like the results: standard error of the table's PPFD
  BudgetSpread budgetError;
  std::uint64_t tracedRays = 0;

 private:
  const RayEngine& engine_;
  const std::vector<Triangle>& facets_;
  FacetResults& results_;
  LightBudget& budget_;
  const LightTracing& how_;
  Log& log_;
};
