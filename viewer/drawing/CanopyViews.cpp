#include "viewer/drawing/CanopyViews.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "viewer/drawing/PlotFrame.h"
#include "viewer/drawing/SvgWriter.h"
#include "viewer/drawing/Ticks.h"

namespace viewer {

namespace {

// Page layout, px.
constexpr double kMaxPlotWidth = 680;
constexpr double kMaxPlotHeight = 560;
constexpr double kLeft = 100;
constexpr double kTop = 82;
constexpr double kBottom = 80;
constexpr double kBarGap = 30;
constexpr double kBarWidth = 22;
constexpr double kBarArea = 190;      // colour bar, its labels and unit
constexpr double kMinBarHeight = 240;
constexpr int kBarSamples = 32;

enum class View { Top, Side };

double meanOf(double a, double b, double c) { return (a + b + c) / 3; }

std::vector<double> valuesOf(const FacetTable& table, int h, Quantity q) {
  std::vector<double> values;
  for (const FacetRecord& f : table.facets) {
    if (hasQuantity(f, q)) values.push_back(quantityValue(f, h, q));
  }
  return values;
}

std::string formatValue(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string tooltip(const FacetRecord& f, std::size_t index, int h, Quantity q) {
  std::string t = "facet " + std::to_string(index + 1);
  t += f.isLeaf() ? ", leaf " + std::to_string(f.leafID) : ", not a leaf";
  if (hasQuantity(f, q)) t += ": " + quantityName(q) + " " + formatValue(quantityValue(f, h, q)) + " " + quantityUnit(q);
  return t;
}

// A vertical bar from the low colour at the bottom to the high colour at the
// top, ticks and labels on its right, the unit beside them; below it a grey
// swatch when some facets carry no value.
void drawColourBar(SvgWriter& svg, const ColourScale& scale, double x, double y, double height, Quantity q,
                   bool anyWithoutValue, const std::vector<double>& values) {
  // Samples at every quarter between the scale's own colour stops, so the
  // browser's linear blending reproduces the scale.
  std::vector<std::string> colours;
  for (int i = 0; i <= kBarSamples; ++i) {
    colours.push_back(hexColour(scale.colourAt(scale.lo() + (scale.hi() - scale.lo()) * i / kBarSamples)));
  }
  svg.rect(x, y, kBarWidth, height, svg.verticalGradient(colours), Stroke{"none", 0, ""});
  svg.rect(x, y, kBarWidth, height, "none", Stroke{"#000000", 1, ""}, "colourbar");

  const int target = std::max(2, static_cast<int>(height / 45));
  const double step = niceStep(scale.lo(), scale.hi(), target);
  std::size_t widest = 0;
  for (double v : niceTicks(scale.lo(), scale.hi(), target)) {
    const double py = y + height - (v - scale.lo()) / (scale.hi() - scale.lo()) * height;
    svg.line(Point2{x + kBarWidth, py}, Point2{x + kBarWidth + 5, py}, Stroke{"#000000", 1, ""});
    const std::string label = tickLabel(v, step);
    svg.text(Point2{x + kBarWidth + 8, py + 4.5}, label, 13);
    widest = std::max(widest, label.size());
  }
  const double unitX = x + kBarWidth + 8 + 0.62 * 13 * widest + 22;
  svg.text(Point2{unitX, y + height / 2}, quantityName(q) + " (" + quantityUnit(q) + ")", 14, "middle", -90);

  double below = y + height + 18;
  if (anyWithoutValue) {
    svg.rect(x, below, kBarWidth, 14, hexColour(kNoValueColour), Stroke{"#000000", 1, ""});
    svg.text(Point2{x + kBarWidth + 8, below + 11.5}, "not a leaf", 13);
    below += 32;
  }
  // Say so when the bar's ends stand for values beyond them as well.
  if (!values.empty()) {
    const auto range = std::minmax_element(values.begin(), values.end());
    if (*range.first < scale.lo() || *range.second > scale.hi()) {
      svg.text(Point2{x, below + 4}, "values beyond the bar", 12);
      svg.text(Point2{x, below + 20}, "take its end colours;", 12);
      svg.text(Point2{x, below + 36}, "all: " + formatValue(*range.first) + " to " + formatValue(*range.second), 12);
    }
  }
}

std::string canopyView(const FacetTable& table, const ViewSettings& s, View view) {
  const int h = s.hourIndex;
  const Quantity q = s.quantity;

  // Horizontal axis: x in both views. Vertical axis: y from the box, or z
  // from the ground (or the lowest facet) to a little above the highest one.
  const double x0 = s.box.minX, x1 = s.box.maxX;
  double v0 = s.box.minY, v1 = s.box.maxY;
  if (view == View::Side) {
    double zLow = 0, zHigh = 0;
    for (const FacetRecord& f : table.facets) {
      for (const Vertex& v : f.v) {
        zLow = std::min(zLow, v.z);
        zHigh = std::max(zHigh, v.z);
      }
    }
    if (!(zHigh > zLow)) zHigh = zLow + 1;
    v0 = zLow;
    v1 = zHigh + 0.05 * (zHigh - zLow);
  }

  // One scale for both axes, so that the canopy keeps its shape.
  const double pxPerCm = std::min(kMaxPlotWidth / (x1 - x0), kMaxPlotHeight / (v1 - v0));
  const double plotWidth = (x1 - x0) * pxPerCm;
  const double plotHeight = (v1 - v0) * pxPerCm;
  const double barHeight = std::max(plotHeight, kMinBarHeight);
  const double pageWidth = std::max(kLeft + plotWidth + kBarGap + kBarArea, 700.0);
  const double pageHeight = kTop + barHeight + 90 + kBottom;

  SvgWriter svg(pageWidth, pageHeight);
  const std::string hourText = table.hourLabels[h] + " h";
  const std::string what = quantityTitle(q) + " (" + quantityUnit(q) + ")";
  svg.text(Point2{kLeft, 30}, (view == View::Top ? "Top view at " : "Side view at ") + hourText + ": " + what, 18,
           "start", 0, true);
  svg.text(Point2{kLeft, 54},
           view == View::Top ? "seen from above: x points north, y west; higher facets cover lower ones"
                             : "seen from the east (−y side) looking west; nearer facets cover farther ones",
           13);

  PlotFrame frame(kLeft, kTop, plotWidth, plotHeight, x0, x1, v0, v1);

  std::vector<std::size_t> order(table.facets.size());
  std::iota(order.begin(), order.end(), 0);
  auto key = [&](std::size_t i) {
    const Vertex* v = table.facets[i].v;
    return view == View::Top ? meanOf(v[0].z, v[1].z, v[2].z) : -meanOf(v[0].y, v[1].y, v[2].y);
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

  // Outlines in the fill colour: a hairline from above closes the seams that
  // anti-aliasing leaves between neighbouring facets; from the side, a wider
  // one keeps leaves seen edge-on from vanishing.
  const double edge = view == View::Top ? 0.5 : 0.9;
  bool anyWithoutValue = false;
  svg.beginClip(frame.left(), frame.top(), frame.width(), frame.height());
  for (std::size_t i : order) {
    const FacetRecord& f = table.facets[i];
    std::vector<Point2> points;
    for (const Vertex& v : f.v) points.push_back(frame.at(v.x, view == View::Top ? v.y : v.z));
    const bool has = hasQuantity(f, q);
    anyWithoutValue = anyWithoutValue || !has;
    const Rgb colour = has ? s.scale.colourAt(quantityValue(f, h, q)) : kNoValueColour;
    svg.polygon(points, hexColour(colour), edge, tooltip(f, i, h, q));
  }
  svg.endClip();

  frame.drawAxes(svg, "x (cm), north →", view == View::Top ? "y (cm), west →" : "z (cm), up →");
  drawColourBar(svg, s.scale, frame.right() + kBarGap, frame.top(), barHeight, q, anyWithoutValue,
                valuesOf(table, h, q));
  return svg.document();
}

}  // namespace

ColourScale scaleOf(const FacetTable& table, int h, Quantity q) { return ColourScale::robust(valuesOf(table, h, q)); }

int facetsOutside(const FacetTable& table, const GroundBox& box) {
  int count = 0;
  for (const FacetRecord& f : table.facets) {
    for (const Vertex& v : f.v) {
      if (v.x < box.minX || v.x > box.maxX || v.y < box.minY || v.y > box.maxY) {
        ++count;
        break;
      }
    }
  }
  return count;
}

std::string topViewSvg(const FacetTable& table, const ViewSettings& settings) {
  return canopyView(table, settings, View::Top);
}

std::string sideViewSvg(const FacetTable& table, const ViewSettings& settings) {
  return canopyView(table, settings, View::Side);
}

}  // namespace viewer
