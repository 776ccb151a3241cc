#pragma once
// A small SVG plot for the validation page: curves drawn as lines, points
// as dots, on linear axes with ticks and a legend.

#include <string>
#include <vector>

struct PlotSeries {
  std::string label;
  std::string colour;  // "#1f77b4"
  bool line = true;    // false: dots
  std::vector<double> x, y;
};

std::string svgPlot(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                    const std::vector<PlotSeries>& series, double xMax, double yMax);
