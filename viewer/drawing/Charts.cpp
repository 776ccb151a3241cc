/*
 * Builds line charts in two stages: dailyCourseChart and responseCurvesChart turn tables into a
 * LineChart description, and lineChartSvg lays out and draws any such description. The drawing
 * stage finds one x span for the whole chart and a separate y span for each panel, then maps
 * points to the page through a PlotFrame. Each panel is drawn in the order grid, clipped series,
 * axes, legend, so later parts lie over earlier ones. Values that are not finite are skipped both
 * when spans are found and when points are drawn.
 */
#include "viewer/drawing/Charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "viewer/drawing/PlotFrame.h"

namespace viewer {

namespace {

// Page layout, px.
constexpr double kLeft = 100;
constexpr double kTop = 78;
constexpr double kPanelWidth = 560;
constexpr double kPanelHeight = 220;        // of each of several panels
constexpr double kSinglePanelHeight = 340;
constexpr double kPanelGap = 70;
constexpr double kLegendGap = 24;
constexpr double kLegendWidth = 250;
constexpr double kBottom = 70;

// responseCurvesChart wraps its index with a literal 6, which must follow the number of colours
// here.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};

struct Span {
  double lo, hi;
};

// The x span of all series, widened by one either side when it is a single
// value.
Span xSpan(const LineChart& chart) {
  double lo = INFINITY, hi = -INFINITY;
  for (const ChartPanel& p : chart.panels) {
    for (const ChartSeries& s : p.series) {
      for (double x : s.x) {
        if (!std::isfinite(x)) continue;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
  }
  // Without a finite x, lo is still +infinity and hi -infinity; the fallback gives the frame a
  // usable span.
  if (!(lo <= hi)) return Span{0, 1};
  // Runs before the single-value test, so a lone x of 5 gives 0 to 5 when the axis starts at zero,
  // and 4 to 6 otherwise.
  if (chart.xFromZero && lo > 0) lo = 0;
  if (!(hi > lo)) return Span{lo - 1, hi + 1};
  return Span{lo, hi};
}

// The y span of a panel: always holding zero (rates are read against it),
// with a little room above the highest and below a negative lowest value.
Span ySpan(const ChartPanel& panel) {
  double lo = 0, hi = 0;
  for (const ChartSeries& s : panel.series) {
    for (double y : s.y) {
      if (!std::isfinite(y)) continue;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  }
  // Only zeros, or no finite values, would give a span of no height, and mapping to the page
  // divides by that height.
  if (!(hi > lo)) hi = lo + 1;
  // Room is added only on a side where values leave zero: -2 to 10 becomes -2.72 to 10.72, while 0
  // to 10 becomes 0 to 10.6 and keeps zero on the frame's lower edge.
  const double room = 0.06 * (hi - lo);
  return Span{lo < 0 ? lo - room : lo, hi > 0 ? hi + room : hi};
}

// Here y is the top of the panel and row the text baseline, which starts 14 px lower. Samples sit
// 4 px above the baseline to line up with the middle of the text, and a marker sits halfway along
// the 34 px line. Notes continue below the last entry, or start at the top when no series is
// listed.
void drawLegend(SvgWriter& svg, const ChartPanel& panel, double x, double y) {
  double row = y + 14;
  for (const ChartSeries& s : panel.series) {
    if (!s.inLegend || s.name.empty()) continue;  // not in a legend, or named in another panel's
    if (s.joined) svg.line(Point2{x, row - 4}, Point2{x + 34, row - 4}, s.stroke);
    if (s.markers) svg.circle(Point2{x + 17, row - 4}, s.markerRadius, s.stroke.colour);
    svg.text(Point2{x + 44, row}, s.name, 13);
    row += 24;
  }
  for (const std::string& note : panel.notes) {
    svg.text(Point2{x, row}, note, 13);
    row += 19;
  }
}

std::string fixedDigits(double v, int digits) {
  char text[32];
  // The * takes the number of decimals from digits; snprintf cuts a longer result to fit the
  // buffer instead of overrunning it.
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

}  // namespace

std::string lineChartSvg(const LineChart& chart) {
  // At least 1, because n - 1 below is unsigned and would wrap round to a huge page height for a
  // chart without panels. Such a chart gets a page of single-panel size with just its titles.
  const std::size_t n = std::max<std::size_t>(chart.panels.size(), 1);
  const double panelHeight = n == 1 ? kSinglePanelHeight : kPanelHeight;
  const double pageWidth = kLeft + kPanelWidth + kLegendGap + kLegendWidth;
  // Gaps lie only between panels: three panels take 78 + 3 × 220 + 2 × 70 + 70 = 948 px.
  const double pageHeight = kTop + n * panelHeight + (n - 1) * kPanelGap + kBottom;
  SvgWriter svg(pageWidth, pageHeight);
  svg.text(Point2{kLeft, 30}, chart.title, 18, "start", 0, true);
  if (!chart.subtitle.empty()) svg.text(Point2{kLeft, 52}, chart.subtitle, 13);

  // Shared by all panels, so that the same hour or PPFD lies at the same place in each of them.
  const Span xs = xSpan(chart);
  for (std::size_t p = 0; p < chart.panels.size(); ++p) {
    const ChartPanel& panel = chart.panels[p];
    const Span ys = ySpan(panel);
    const double top = kTop + p * (panelHeight + kPanelGap);
    PlotFrame frame(kLeft, top, kPanelWidth, panelHeight, xs.lo, xs.hi, ys.lo, ys.hi);
    frame.drawGrid(svg);

    // The clip reaches 5 px beyond the frame, so that a default marker of radius 3.5 centred on
    // the edge is drawn whole.
    svg.beginClip(frame.left() - 5, frame.top() - 5, frame.width() + 10, frame.height() + 10);
    for (const ChartSeries& s : panel.series) {
      std::vector<Point2> points;
      // Stops at the shorter of x and y. A point that is not finite is dropped, and the line then
      // joins its neighbours directly without showing a gap.
      for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
        if (std::isfinite(s.x[i]) && std::isfinite(s.y[i])) points.push_back(frame.at(s.x[i], s.y[i]));
      }
      // A single point makes no line, so it shows only when the series has markers.
      if (points.size() > 1 && s.joined) svg.polyline(points, s.stroke);
      if (s.markers) {
        for (const Point2& pt : points) svg.circle(pt, s.markerRadius, s.stroke.colour);
      }
    }
    svg.endClip();

    // The x axis is titled under the lowest panel only; the others share it.
    const bool lowest = p + 1 == chart.panels.size();
    frame.drawAxes(svg, lowest ? chart.xTitle : "", panel.yTitle);
    drawLegend(svg, panel, frame.right() + kLegendGap, frame.top());
  }
  return svg.document();
}

LineChart dailyCourseChart(const std::vector<HourTotals>& totals, const DailyIntegrals& daily, const GroundBox& box) {
  LineChart chart;
  chart.title = "Daily course of the canopy totals";
  chart.subtitle = "per ground area of the box " + fixedDigits(box.maxX - box.minX, 1) + " × " +
                   fixedDigits(box.maxY - box.minY, 1) + " cm (" + fixedDigits(box.groundArea(), 4) +
                   " m²)" + (daily.defined ? "; daily integrals by the trapezoid rule over the simulated hours"
                                           : "; one hour only, so no daily integral");
  chart.xTitle = "hour of the day (h)";

  ChartSeries light{"absorbed PPFD", {}, {}, Stroke{kPalette[4], 2.5, ""}, true};
  ChartSeries carbon{"net assimilation A", {}, {}, Stroke{kPalette[2], 2.5, ""}, true};
  ChartSeries rubisco{"Rubisco-limited", {}, {}, Stroke{kPalette[1], 2.5, ""}, true};
  ChartSeries limitedByLight{"light-limited", {}, {}, Stroke{kPalette[0], 2.5, "7 4"}, true};
  for (const HourTotals& t : totals) {
    // All four series receive the same hours, which keeps x and y equally long and in step.
    for (ChartSeries* s : {&light, &carbon, &rubisco, &limitedByLight}) s->x.push_back(t.hour);
    light.y.push_back(t.absorbedPPFD);
    carbon.y.push_back(t.netAssimilation);
    rubisco.y.push_back(t.rubiscoLimitedArea);
    limitedByLight.y.push_back(t.lightLimitedArea);
  }
  // The panels take copies of the series, so the loop above must have filled them first.
  ChartPanel lightPanel{"absorbed PPFD (µmol m⁻² s⁻¹)", {light}, {}};
  ChartPanel carbonPanel{"net assimilation A (µmol m⁻² s⁻¹)", {carbon}, {}};
  // The integrals are noted only when they are defined; the same test keeps front() and back()
  // away from an empty list.
  if (daily.defined) {
    const std::string span = "integral " + totals.front().label + "–" + totals.back().label + " h:";
    lightPanel.notes = {span, fixedDigits(daily.absorbedPhotons, 2) + " mol photons m⁻² d⁻¹"};
    carbonPanel.notes = {span, fixedDigits(daily.netAssimilation, 4) + " mol CO₂ m⁻² d⁻¹"};
  }
  chart.panels.push_back(lightPanel);
  chart.panels.push_back(carbonPanel);
  chart.panels.push_back(ChartPanel{"leaf area (m²)", {rubisco, limitedByLight}, {}});
  return chart;
}

// Takes one name per curve by position, so curveNames must be at least as long as curves. The
// curves share one list of PPFD values.
LineChart responseCurvesChart(const CurvesTable& curves) {
  LineChart chart;
  chart.title = "Leaf response curves: net assimilation against PPFD";
  chart.subtitle = "one leaf, one line per ambient CO₂ level";
  chart.xTitle = "PPFD (µmol m⁻² s⁻¹)";
  chart.xFromZero = true;
  ChartPanel panel;
  panel.yTitle = "net assimilation A (µmol m⁻² s⁻¹)";
  const char* const dashes[] = {"", "9 5", "2 4", "12 4 2 4"};
  for (std::size_t c = 0; c < curves.curves.size(); ++c) {
    const std::string co2 = curveCO2(curves.curveNames[c]);
    ChartSeries s;
    // A curve whose name yields no CO₂ level keeps its own name in the legend.
    s.name = co2.empty() ? curves.curveNames[c] : "CO₂ " + co2 + " µmol mol⁻¹";
    s.x = curves.ppfd;
    s.y = curves.curves[c];
    // Widths run 5.0, 3.5, 2.0 and then stay at 1.2, so earlier, wider lines show at the edges of
    // later ones drawn over them. Colours repeat after 6 curves and dashes after 4, so a pair of
    // both returns only after 12.
    s.stroke = Stroke{kPalette[c % 6], std::max(1.2, 5.0 - 1.5 * c), dashes[c % 4]};
    s.markers = false;
    panel.series.push_back(s);
  }
  // One curve alone cannot coincide with anything, hence the start value. The comparison is exact:
  // curves that differ in the last digit get no note, even when they look like one line.
  bool coincide = curves.curves.size() > 1;
  for (const std::vector<double>& c : curves.curves) coincide = coincide && c == curves.curves.front();
  if (coincide) panel.notes = {"all curves coincide"};
  chart.panels.push_back(panel);
  return chart;
}

}  // namespace viewer
