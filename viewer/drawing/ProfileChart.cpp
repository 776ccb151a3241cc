/*
 * Builds one series per hour for each of two panels from the same rows, picking the height or the
 * depth layers by the byHeight flag. An hour's colour is worked out once and given to both panels,
 * so its two lines match.
 */
#include "viewer/drawing/ProfileChart.h"

#include <cmath>
#include <sstream>

#include "viewer/drawing/ColourScale.h"

namespace viewer {

namespace {

std::string hourName(double hour) {
  std::ostringstream text;
  // Stream output drops trailing zeros, so 12.0 reads "hour 12" and 12.5 reads "hour 12.5".
  text << "hour " << hour;
  return text.str();
}

ChartSeries hourLine(const ProfileTable& profile, double hour, bool byHeight, const Rgb& colour) {
  ChartSeries s;
  s.name = hourName(hour);
  s.stroke = Stroke{hexColour(colour), 2, ""};
  for (const ProfileLayerRow& row : profile.rows) {
    // Hours are compared exactly, so an entry of profile.hours must equal the rows' value to the
    // last bit. The negated area test also drops a NaN area.
    if (row.hour != hour || row.byHeight != byHeight || !(row.leafArea > 0) || !std::isfinite(row.ppfd)) continue;
    s.x.push_back(row.ppfd);
    s.y.push_back(0.5 * (row.from + row.to));
  }
  return s;
}

}  // namespace

LineChart profileChart(const ProfileTable& profile) {
  LineChart chart;
  chart.title = "Vertical profiles: absorbed light by layer";
  chart.subtitle = "mean absorbed PPFD of each layer's leaves, one line per hour; leaf area index counted from the top";
  chart.xTitle = "absorbed PPFD (µmol m⁻² s⁻¹)";
  chart.xFromZero = true;
  ChartPanel height, depth;
  height.yTitle = "height of the layer (cm)";
  depth.yTitle = "leaf area index above (m² m⁻²)";
  // Needs at least one hour. With a single hour the scale widens its empty range, and that hour
  // takes the low-end colour.
  const ColourScale colours(profile.hours.front(), profile.hours.back());
  for (double hour : profile.hours) {
    const Rgb colour = colours.colourAt(hour);
    height.series.push_back(hourLine(profile, hour, true, colour));
    ChartSeries deeper = hourLine(profile, hour, false, colour);
    deeper.name.clear();  // the height panel's legend names the hours of both
    depth.series.push_back(deeper);
  }
  chart.panels = {height, depth};
  return chart;
}

}  // namespace viewer
