#pragma once
// What a careful colleague would tell the user of a run that finishes but
// whose results may not be what was meant: each cause once, on standard
// error as a warning, with a count and the worst case. None of them stops
// the run; RunChecks.h holds what does.

#include <set>
#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "app/tables/TableFrame.h"
#include "climate/Climate.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "physiology/LeafPS.h"
#include "shared/Log.h"

// Keys whose absence silently changes the science: the site for the sun,
// the computed climate's statistics, the air of the leaf model. `unused`:
// the values that take no part in the run (UnusedParameters.h), whose
// absence changes nothing.
void warnMissingParameters(const RunSettings& settings, const InputParameters::LoadReport& report,
                           const std::set<std::string>& unused, Log& log);

// Facets that stick out of the box (no ray can meet them) or lie outside it
// in x or y (left out of the table), with the canopy's own extent and a box
// that holds it.
void warnCanopyOutsideBox(const RunSettings& settings, const std::vector<Triangle>& facets, const TableFrame& table,
                          Log& log);

// The rays a leaf facet can expect from the direct lattice of the brightest
// hour: its area projected along the sun onto the lattice's plane over nd^2.
struct LatticeSampling {
  std::size_t leafFacets = 0;  // leaf facets of the table, with an area
  std::size_t fewFacets = 0;   // those expecting fewer than kFewRays
  double shareOfLeafArea = 0;  // of the leaf area in facets expecting fewer than kFewRays
  std::size_t worstFacet = 0;  // the leaf facet expecting the fewest rays
  double worstRays = 0;
  double spacingForMost = 0;   // cm: an nd that gives 90 % of the leaf area kFewRays or more
  int hourIndex = 0;           // the hour it was judged at
};
inline constexpr double kFewRays = 3;
LatticeSampling latticeSampling(const RunSettings& settings, const std::vector<Triangle>& facets,
                                const TableFrame& table, const Climate& climate);

// Before tracing: a lattice too coarse for a noticeable share of the leaf
// area (more than a tenth in facets that expect fewer than kFewRays rays).
void warnCoarseLattice(const RunSettings& settings, const std::vector<Triangle>& facets, const TableFrame& table,
                       const Climate& climate, Log& log);

// After tracing: facet-hours whose absorbed PPFD is far above what a leaf
// facing the sun could receive above the canopy (single rays on small facets).
void warnImplausibleAbsorption(const std::vector<Triangle>& facets, const TableFrame& table,
                               const FacetResults& results, const Climate& climate, Log& log);

// After the leaf model: how many evaluations failed its input checks.
void warnFailedLeafChecks(const std::vector<Triangle>& facets, const TableFrame& table, const LeafCheckReport& report,
                          Log& log);
