#pragma once
// One rectangular plot area: maps data coordinates (y up) to pixels and draws
// its frame, tick marks at round values, tick labels and axis titles.

#include <string>

#include "viewer/drawing/SvgWriter.h"

namespace viewer {

class PlotFrame {
 public:
  // The area at pixel (left, top), width × height pixels, showing x from x0
  // to x1 and y from y0 to y1.
  PlotFrame(double left, double top, double width, double height, double x0, double x1, double y0, double y1);

  double px(double x) const;  // pixel column of data x
  double py(double y) const;  // pixel row of data y
  Point2 at(double x, double y) const { return Point2{px(x), py(y)}; }

  double left() const { return left_; }
  double top() const { return top_; }
  double width() const { return width_; }
  double height() const { return height_; }
  double right() const { return left_ + width_; }
  double bottom() const { return top_ + height_; }

  // Light grid lines at the ticks, and a darker line at y = 0 when it is in
  // range; for charts, drawn before the data.
  void drawGrid(SvgWriter& svg) const;

  // The frame (class "frame"), outward ticks with labels, and the axis titles
  // below and to the left.
  void drawAxes(SvgWriter& svg, const std::string& xTitle, const std::string& yTitle) const;

 private:
  int xTickTarget() const;
  int yTickTarget() const;

  double left_, top_, width_, height_;
  double x0_, x1_, y0_, y1_;
};

}  // namespace viewer
