#pragma once
// A small builder for SVG documents: shapes and text in pixel coordinates
// (y grows downwards), written out as one UTF-8 XML document.

#include <sstream>
#include <string>
#include <vector>

namespace viewer {

struct Point2 {
  double x = 0, y = 0;  // pixels
};

// Stroke of a line: colour, width in pixels and an SVG dash pattern ("" solid).
struct Stroke {
  std::string colour = "#000000";
  double width = 1;
  std::string dash;
};

class SvgWriter {
 public:
  SvgWriter(double width, double height);  // the page, white

  // A rectangle; fill or stroke colour "none" leaves it out. `cls` becomes
  // the class attribute when given, so that parts can be found again.
  void rect(double x, double y, double w, double h, const std::string& fill, const Stroke& stroke,
            const std::string& cls = "");
  void line(Point2 a, Point2 b, const Stroke& stroke);
  void polyline(const std::vector<Point2>& points, const Stroke& stroke);
  // A filled polygon with a hover text (the <title> shown by browsers),
  // outlined in its own colour `edge` pixels wide.
  void polygon(const std::vector<Point2>& points, const std::string& fill, double edge, const std::string& tooltip);
  void circle(Point2 centre, double radius, const std::string& fill);
  // Text at its baseline; anchor "start", "middle" or "end"; `angle` in
  // degrees turns it about the anchor point (-90 reads bottom to top).
  void text(Point2 at, const std::string& content, double size, const std::string& anchor = "start",
            double angle = 0, bool bold = false);

  // A gradient running from the first colour at the bottom to the last at the
  // top of whatever it fills, evenly spaced; returns the fill to use.
  std::string verticalGradient(const std::vector<std::string>& coloursUpwards);

  // Everything until endClip() is cut off outside the rectangle.
  void beginClip(double x, double y, double w, double h);
  void endClip();

  std::string document() const;

 private:
  double width_, height_;
  int clipCount_ = 0;
  int gradientCount_ = 0;
  std::ostringstream body_;
};

// Text with the XML special characters replaced by entities.
std::string xmlEscape(const std::string& text);

}  // namespace viewer
