/*
 * Places a data range on a pixel rectangle and draws the grid and axes around it. px and py are
 * the one mapping that the drawing goes through, and grid, tick marks and labels take their
 * positions from the same tick targets, so they line up.
 */
#include "viewer/drawing/PlotFrame.h"

#include <algorithm>

#include "viewer/drawing/Ticks.h"

namespace viewer {

namespace {

const Stroke kFrameStroke{"#000000", 1, ""};
const Stroke kGridStroke{"#e3e3e3", 1, ""};
const Stroke kZeroStroke{"#9a9a9a", 1, ""};
constexpr double kTickLength = 6;   // px
constexpr double kLabelSize = 13;   // px
constexpr double kTitleSize = 14;   // px

}  // namespace

// x0 and x1 must differ, and so must y0 and y1, because px and py divide by the spans.
PlotFrame::PlotFrame(double left, double top, double width, double height, double x0, double x1, double y0,
                     double y1)
    : left_(left), top_(top), width_(width), height_(height), x0_(x0), x1_(x1), y0_(y0), y1_(y1) {}

double PlotFrame::px(double x) const { return left_ + (x - x0_) / (x1_ - x0_) * width_; }
// Pixel rows grow downwards, so y is measured up from the bottom edge: with top 10, height 100 and
// range 0 to 50, y = 50 gives 10 and y = 0 gives 110.
double PlotFrame::py(double y) const { return top_ + height_ - (y - y0_) / (y1_ - y0_) * height_; }

// About one labelled tick per 90 px across and per 50 px up, at least two.
int PlotFrame::xTickTarget() const { return std::max(2, static_cast<int>(width_ / 90)); }
int PlotFrame::yTickTarget() const { return std::max(2, static_cast<int>(height_ / 50)); }

void PlotFrame::drawGrid(SvgWriter& svg) const {
  for (double x : niceTicks(x0_, x1_, xTickTarget())) svg.line(at(x, y0_), at(x, y1_), kGridStroke);
  for (double y : niceTicks(y0_, y1_, yTickTarget())) svg.line(at(x0_, y), at(x1_, y), kGridStroke);
  // Both tests are strict, so a zero on the edge of the range gets no grey line along the frame.
  if (y0_ < 0 && 0 < y1_) svg.line(at(x0_, 0), at(x1_, 0), kZeroStroke);
}

void PlotFrame::drawAxes(SvgWriter& svg, const std::string& xTitle, const std::string& yTitle) const {
  svg.rect(left_, top_, width_, height_, "none", kFrameStroke, "frame");

  // The step uses the same range and target as the ticks, so the labels get the decimals that
  // these ticks need.
  const double xStep = niceStep(x0_, x1_, xTickTarget());
  for (double x : niceTicks(x0_, x1_, xTickTarget())) {
    const double p = px(x);
    svg.line(Point2{p, bottom()}, Point2{p, bottom() + kTickLength}, kFrameStroke);
    svg.text(Point2{p, bottom() + kTickLength + kLabelSize + 1}, tickLabel(x, xStep), kLabelSize, "middle");
  }
  const double yStep = niceStep(y0_, y1_, yTickTarget());
  double widestLabel = 0;
  for (double y : niceTicks(y0_, y1_, yTickTarget())) {
    const double p = py(y);
    const std::string label = tickLabel(y, yStep);
    svg.line(Point2{left_ - kTickLength, p}, Point2{left_, p}, kFrameStroke);
    // Text is placed by its baseline; moving it down by about a third of its size centres the
    // digits on the tick.
    svg.text(Point2{left_ - kTickLength - 3, p + kLabelSize * 0.35}, label, kLabelSize, "end");
    // Text width is estimated at 0.6 of the font size per character: "-1.25" counts as 39 px,
    // which puts the y title 58 px left of the frame.
    widestLabel = std::max(widestLabel, 0.6 * kLabelSize * label.size());
  }

  svg.text(Point2{left_ + width_ / 2, bottom() + kTickLength + 2 * kLabelSize + 12}, xTitle, kTitleSize, "middle");
  const double titleX = left_ - kTickLength - 3 - widestLabel - 10;
  svg.text(Point2{titleX, top_ + height_ / 2}, yTitle, kTitleSize, "middle", -90);
}

}  // namespace viewer
