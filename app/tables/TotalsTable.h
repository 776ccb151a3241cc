#pragma once
// The canopy totals of a facet run as CSV: per simulated hour the absorbed
// light, net assimilation and transpiration per ground area of the box, the
// leaf area under each limitation, the mean leaf temperature and the
// sunlit and shaded leaf area with the light and carbon of each; and the
// day's integrals by the trapezoid rule with the canopy's light- and
// water-use efficiencies. The same sums as canopyps-view's totals (which reads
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
  std::string label;              // the clock hour as the tables name it
  double absorbedPPFD = 0;        // umol m-2 s-1 of ground, every facet of the table
  double netAssimilation = 0;     // umol CO2 m-2 s-1 of ground, leaf facets (leaf number > 0)
  double rubiscoLimitedArea = 0;  // m2 of leaf with RbcLim 1
  double lightLimitedArea = 0;    // m2 of leaf with RbcLim 0
  double meanTleaf = 0;           // degrees C weighted by leaf area; NaN without leaf area
  double transpiration = 0;       // mmol H2O m-2 s-1 of ground, leaf facets
  double sunlitArea = 0;          // m2 of leaf the direct light reached (SunlitShare.h)
  double shadedArea = 0;          // m2 of leaf, the rest
  double sunlitPPFD = 0, shadedPPFD = 0;  // umol m-2 s-1 absorbed, mean over each part; NaN without it
  double sunlitA = 0, shadedA = 0;        // umol CO2 m-2 s-1 of leaf, mean over each part; NaN without it
};

// Integrals over the simulated span, each hour's totals read as the rate at
// that moment; not defined for fewer than two hours.
struct DailyTotals {
  bool defined = false;
  double absorbedPhotons = 0;  // mol photons m-2 d-1 of ground
  double netAssimilation = 0;  // mol CO2 m-2 d-1 of ground
  double transpiration = 0;    // mol H2O m-2 d-1 of ground
  double lightUse = 0;         // mol CO2 mol-1 photons: net assimilation over absorbed photons; NaN without light
  double waterUse = 0;         // mmol CO2 mol-1 H2O: net assimilation over transpiration; NaN without water lost
};

// The integral of `rates` (one per clock hour of `hours`) over the span, by
// the trapezoid rule, in the rates' unit times seconds: each hour's value is
// read as the rate at that moment. 0 for fewer than two hours.
double trapezoidIntegral(const std::vector<double>& hours, const std::vector<double>& rates);

// Over the facets of the result table (inside the box in x and y).
std::vector<HourlyTotals> hourlyTotals(const std::vector<Triangle>& facets, const FacetResults& results,
                                       const TableFrame& table);

DailyTotals dailyTotals(const std::vector<HourlyTotals>& hourly);

struct NirTotals;

// The header and one row per hour; numbers read back exactly, "NA" where
// undefined. With `nir` (the near-infrared band), its column last.
void writeHourlyTotalsCsv(std::ostream& out, const std::vector<HourlyTotals>& hourly, const NirTotals* nir = nullptr);

// The header and the one row of the day: day, first and last hour, the rule
// ("trapezoid", or "none" with NA integrals). Its first six columns are the
// ones a season's table collects.
void writeDailyTotalsCsv(std::ostream& out, int day, const std::vector<HourlyTotals>& hourly, const DailyTotals& daily,
                         const NirTotals* nir = nullptr);

// The daily file beside the hourly one: "x.csv" gives "x.daily.csv", any
// other name gets ".daily.csv" appended.
std::string dailyTotalsPath(const std::string& totalsPath);
