#pragma once
// Canopy totals of a facet result table: per simulated hour the absorbed
// light and net assimilation per ground area, the leaf area under each
// limitation and the mean leaf temperature; and their daily integrals.

#include <ostream>
#include <string>
#include <vector>

#include "viewer/tables/FacetTable.h"
#include "viewer/tables/GroundBox.h"

namespace viewer {

struct HourTotals {
  double hour = 0;
  std::string label;              // the hour as the table writes it
  double absorbedPPFD = 0;        // sum of PPFD × area over all facets, umol m-2 s-1 of ground
  double netAssimilation = 0;     // sum of A × area over leaves, umol m-2 s-1 of ground
  double rubiscoLimitedArea = 0;  // leaf area with RbcLim 1, m2
  double lightLimitedArea = 0;    // leaf area with RbcLim 0, m2
  double meanTleaf = 0;           // leaf temperature weighted by area, degrees C; NaN without leaf area
};

// Integrals over the simulated span by the trapezoid rule, reading each
// hour's totals as the rate at that moment. Not defined for a single hour.
struct DailyIntegrals {
  bool defined = false;
  double absorbedPhotons = 0;  // mol photons m-2 d-1 of ground
  double netAssimilation = 0;  // mol CO2 m-2 d-1 of ground
};

std::vector<HourTotals> canopyTotals(const FacetTable& table, const GroundBox& box);

DailyIntegrals dailyIntegrals(const std::vector<HourTotals>& totals);

// The hourly totals as a tab-separated table, header first; "NA" for a value
// that is not defined.
void writeHourTotals(std::ostream& out, const std::vector<HourTotals>& totals);

// The daily integrals as a tab-separated table of one line, with the first
// and last simulated hour and the rule used.
void writeDailyIntegrals(std::ostream& out, const std::vector<HourTotals>& totals, const DailyIntegrals& daily);

}  // namespace viewer
