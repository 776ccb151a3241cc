/*
 * Names the near-infrared budget file and reduces the band's facet results to canopy totals, first
 * per hour and then over the span from those hourly values.
 */
#include "app/tables/NirTables.h"

#include <limits>

#include "app/tables/TotalsTable.h"
#include "formats/FileStem.h"

const char* const kNirLongTableColumns[kNirLongTableColumnCount] = {
    "nir_direct_front_W",    "nir_direct_back_W",    "nir_diffuse_front_W", "nir_diffuse_back_W",
    "nir_scattered_front_W", "nir_scattered_back_W", "NIR_W_m2"};

std::string nirBudgetPath(const std::string& budgetPath) {
  const std::size_t dot = formats::extensionStart(budgetPath);
  return budgetPath.substr(0, dot) + ".nir" + budgetPath.substr(dot);
}

NirTotals nirTotals(const FacetResults& nir, const TableFrame& table) {
  NirTotals totals;
  for (std::size_t h = 0; h < nir.hours(); ++h) {
    double watts = 0;
    for (std::size_t f : table.facets) watts += nir.absorbedFlux(nir.at(f, h));
    totals.hourly.push_back(watts / table.groundArea);
  }
  // The factor turns J into MJ, so the integral has to count time in seconds: a steady 100 W m-2
  // over 10 hours gives 3.6 MJ m-2.
  totals.daily = table.hours.size() < 2 ? std::numeric_limits<double>::quiet_NaN()
                                        : trapezoidIntegral(table.hours, totals.hourly) * 1e-6;
  return totals;
}
