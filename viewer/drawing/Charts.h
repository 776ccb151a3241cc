#pragma once
// Line charts: one or more panels stacked on a shared x axis, each with its
// own y axis, lines with point markers and a legend beside the panel. Used
// for the daily course of the canopy totals and for leaf response curves.

#include <string>
#include <vector>

#include "viewer/drawing/SvgWriter.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/CurvesTable.h"
#include "viewer/tables/GroundBox.h"

namespace viewer {

struct ChartSeries {
  std::string name;  // legend text; empty: left out of the legend (another panel names it)
  std::vector<double> x, y;
  Stroke stroke;
  bool markers = true;  // a dot at every point (a single point still shows)
  bool joined = true;   // a line through the points
  bool inLegend = true;  // false: a further piece of a series already in the legend
  double markerRadius = 3.5;  // px
};

struct ChartPanel {
  std::string yTitle;
  std::vector<ChartSeries> series;
  std::vector<std::string> notes;  // lines of text under the legend
};

struct LineChart {
  std::string title;
  std::string subtitle;
  std::string xTitle;
  bool xFromZero = false;  // start the x axis at 0 when all x are positive
  std::vector<ChartPanel> panels;
};

std::string lineChartSvg(const LineChart& chart);

// Absorbed PPFD and net assimilation per ground area, and the leaf area under
// each limitation, against the hour; the legends give the daily integrals.
LineChart dailyCourseChart(const std::vector<HourTotals>& totals, const DailyIntegrals& daily,
                           const GroundBox& box);

// Net assimilation against PPFD, one line per CO2 level. Lines that lie on
// top of each other stay visible: each is drawn thinner and dashed
// differently from the one before, and the legend says when all coincide.
LineChart responseCurvesChart(const CurvesTable& curves);

}  // namespace viewer
