#pragma once
// The canopy totals of a facet run as CSV: per simulated hour the absorbed
// light and net assimilation per ground area of the box, the leaf area under
// each limitation and the mean leaf temperature; and the day's integrals by
// the trapezoid rule. The same sums as canopyps-view's totals (which reads
// them back from the table), here from the run's own unrounded results: the
// model may not include the viewer, so the small computation lives in both.

#include <ostream>
#include <string>
#include <vector>

#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

struct HourlyTotals {
  double hour = 0;                // clock hour
  double absorbedPPFD = 0;        // umol m-2 s-1 of ground, every facet of the table
  double netAssimilation = 0;     // umol CO2 m-2 s-1 of ground, leaf facets (leaf number > 0)
  double rubiscoLimitedArea = 0;  // m2 of leaf with RbcLim 1
  double lightLimitedArea = 0;    // m2 of leaf with RbcLim 0
  double meanTleaf = 0;           // degrees C weighted by leaf area; NaN without leaf area
};

// Integrals over the simulated span, each hour's totals read as the rate at
// that moment; not defined for fewer than two hours.
struct DailyTotals {
  bool defined = false;
  double absorbedPhotons = 0;  // mol photons m-2 d-1 of ground
  double netAssimilation = 0;  // mol CO2 m-2 d-1 of ground
};

// Over the facets of the result table (inside the box in x and y).
std::vector<HourlyTotals> hourlyTotals(const std::vector<Triangle>& facets, const FacetResults& results,
                                       const TableFrame& table);

DailyTotals dailyTotals(const std::vector<HourlyTotals>& hourly);

// The header and one row per hour; numbers read back exactly, "NA" where
// undefined.
void writeHourlyTotalsCsv(std::ostream& out, const std::vector<HourlyTotals>& hourly);

// The header and the one row of the day: day, first and last hour, the rule
// ("trapezoid", or "none" with NA integrals).
void writeDailyTotalsCsv(std::ostream& out, int day, const std::vector<HourlyTotals>& hourly, const DailyTotals& daily);

// The daily file beside the hourly one: "x.csv" gives "x.daily.csv", any
// other name gets ".daily.csv" appended.
std::string dailyTotalsPath(const std::string& totalsPath);

// The hour as the facet table's header names it ("12", "12.5").
std::string hourLabel(double hour);
