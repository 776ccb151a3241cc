#pragma once
// The pictures of the leaf commands: the response curves of canopyps curves
// (one line per leaf or condition, solid where Rubisco limits, dashed where
// electron transport does), and the measured points of canopyps fit
// against the fitted model.

#include <string>

#include "viewer/drawing/Charts.h"
#include "viewer/tables/CsvTable.h"

namespace viewer {

// `yColumn` of the curves against the column each row's "sweep" names.
// Throws ViewerError (bad input) when the table lacks the columns or its
// lines sweep different columns.
LineChart leafCurvesChart(const CsvTable& curves, const std::string& yColumn);

// The points' measured and fitted values against their x (the third
// column), with the fitted model's curve when one is given.
LineChart fitChart(const CsvTable& points, const CsvTable* curve);

// An axis title for a column name: "A_umol_m2_s" reads "net assimilation A
// (µmol m⁻² s⁻¹)"; a name it does not know stands as it is.
std::string columnTitle(const std::string& column);

}  // namespace viewer
