#pragma once
// The near-infrared band in the run's tables: its budget's file beside the
// PAR's, its share of the long table (the absorbed near-infrared by kind and
// face, W, and per leaf area, W m-2) and of the canopy totals (W m-2 of
// ground per hour, MJ m-2 of ground over the day).

#include <string>
#include <vector>

#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

// The near-infrared budget beside the budget table: "x.tsv" gives
// "x.nir.tsv", a name without an extension gets ".nir" appended.
std::string nirBudgetPath(const std::string& budgetPath);

// The long table's columns of the band, after its own.
inline constexpr int kNirLongTableColumnCount = 7;
extern const char* const kNirLongTableColumns[kNirLongTableColumnCount];

// The canopy's absorbed near-infrared: every facet of the table, per ground
// area of the box, each hour (W m-2) and over the span (MJ m-2, trapezoid
// rule; NaN for fewer than two hours).
struct NirTotals {
  std::vector<double> hourly;
  double daily = 0;
};
NirTotals nirTotals(const FacetResults& nir, const TableFrame& table);
