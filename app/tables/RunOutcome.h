#pragma once
// What a run computed, before any of its tables is written: what the run
// read, built and traced, and every facet's results. The run fills it, the
// tables read it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/tables/RunIdentity.h"
#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "tracing/rays/LightBudget.h"

// What a run built and traced.
struct RunSummary {
  std::size_t facets = 0;
  std::size_t cells = 0;
  std::size_t hours = 0;             // hour slots of the results
  std::uint64_t latticeRays = 0;
  std::uint64_t tracedRays = 0;      // lattice and scattered
  // The inputs' checksums as the run began to read them (a run with a
  // record only): an input edited while it ran then no longer matches.
  InputDigests inputs;
  std::string unusedValues;          // the values that take no part, as the run record gives them
  std::string plantFile;             // the plant file read; empty: the canopy is one plant
  double leafAreaIndex = 0;          // the table's leaf facets' area over the box's ground, cm2 cm-2
  long leafFacetsEvaluatedAgain = 0;  // the leaf model's chain on threads: facets whose guess was wrong
  std::string nirSource{};           // with the near-infrared band: what its incident light was taken from
  std::string nirOptics{};           // and what its leaf optics were taken from
};

// The light above the canopy at one hour, as the run traced it: the
// direction the direct light travels (unit, downward; (0, 0, 0) at night)
// and the direct and diffuse PPFD on a horizontal plane, umol m-2 s-1.
struct IncidentLight {
  Vector3D sun;
  double directPPFD = 0;
  double diffusePPFD = 0;
};

// Everything a run computed, before any of its tables is written.
struct RunOutcome {
  RunSummary summary;
  std::vector<Triangle> facets;  // the canopy, in file order
  TableFrame table;              // the facets and hours the tables hold
  FacetResults results;          // light and leaf results of every facet and hour
  LightBudget budget;
  std::vector<IncidentLight> incident;  // by hour index
  bool repeated = false;           // stream mode with repeats: the two errors below are filled
  std::vector<double> ppfdError;   // facet-major like the results: standard error of the table's PPFD
  BudgetSpread budgetError;
  std::vector<double> curves;      // leaf-curves mode: the three curves' A, 50 points each
  // The near-infrared band (--bands par,nir): its absorbed light by facet
  // and hour in the light series of `nir` (W; the leaf results there stay
  // 0), its budget (W), and the light above the canopy (W m-2 by hour).
  bool nirBand = false;
  FacetResults nir;
  LightBudget nirBudget;
  std::vector<double> nirDirect, nirDiffuse;
};
