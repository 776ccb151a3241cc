/*
 * Each drawing call appends finished markup to body_, so call order is paint order and later
 * shapes cover earlier ones. document() wraps the gathered body in the root element. Gradient and
 * clip ids come from counters in the writer, which keeps them distinct within one document.
 */
#include "viewer/drawing/SvgWriter.h"

#include <cstdio>

namespace viewer {

namespace {

// Pixel coordinates with two decimals: far finer than a screen needs, and
// short enough for canopies of tens of thousands of facets.
std::string num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  // A small negative such as -0.001 rounds to "-0.00"; it is written like any other zero.
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string strokeAttributes(const Stroke& s) {
  std::string a = " stroke=\"" + s.colour + "\" stroke-width=\"" + num(s.width) + "\"";
  if (!s.dash.empty()) a += " stroke-dasharray=\"" + s.dash + "\"";
  return a;
}

std::string pointList(const std::vector<Point2>& points) {
  std::string list;
  for (const Point2& p : points) {
    if (!list.empty()) list += ' ';
    list += num(p.x) + "," + num(p.y);
  }
  return list;
}

}  // namespace

// Each input character is replaced once and the output is not scanned again, so the & of a new
// entity is not escaped a second time: "a<b" becomes "a&lt;b".
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// The white page is the first element in the body, so everything drawn later lies on top of it.
SvgWriter::SvgWriter(double width, double height) : width_(width), height_(height) {
  rect(0, 0, width, height, "#ffffff", Stroke{"none", 0, ""});
}

void SvgWriter::rect(double x, double y, double w, double h, const std::string& fill, const Stroke& stroke,
                     const std::string& cls) {
  body_ << "<rect";
  if (!cls.empty()) body_ << " class=\"" << xmlEscape(cls) << "\"";
  body_ << " x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w) << "\" height=\"" << num(h)
        << "\" fill=\"" << fill << "\"";
  // Leaving the stroke attributes out is enough for no outline, since SVG's default stroke is
  // none.
  if (stroke.colour != "none") body_ << strokeAttributes(stroke);
  body_ << "/>\n";
}

void SvgWriter::line(Point2 a, Point2 b, const Stroke& stroke) {
  body_ << "<line x1=\"" << num(a.x) << "\" y1=\"" << num(a.y) << "\" x2=\"" << num(b.x) << "\" y2=\"" << num(b.y)
        << "\"" << strokeAttributes(stroke) << "/>\n";
}

void SvgWriter::polyline(const std::vector<Point2>& points, const Stroke& stroke) {
  body_ << "<polyline points=\"" << pointList(points) << "\" fill=\"none\"" << strokeAttributes(stroke)
        << " stroke-linejoin=\"round\"/>\n";
}

// The outline has the fill's own colour, so it covers the thin seams that antialiasing can leave
// between neighbouring polygons.
void SvgWriter::polygon(const std::vector<Point2>& points, const std::string& fill, double edge,
                        const std::string& tooltip) {
  body_ << "<polygon points=\"" << pointList(points) << "\" fill=\"" << fill << "\" stroke=\"" << fill
        << "\" stroke-width=\"" << num(edge) << "\" stroke-linejoin=\"round\"><title>" << xmlEscape(tooltip) << "</title></polygon>\n";
}

void SvgWriter::circle(Point2 centre, double radius, const std::string& fill) {
  body_ << "<circle cx=\"" << num(centre.x) << "\" cy=\"" << num(centre.y) << "\" r=\"" << num(radius)
        << "\" fill=\"" << fill << "\"/>\n";
}

void SvgWriter::text(Point2 at, const std::string& content, double size, const std::string& anchor, double angle,
                     bool bold) {
  body_ << "<text x=\"" << num(at.x) << "\" y=\"" << num(at.y) << "\" font-size=\"" << num(size)
        << "\" text-anchor=\"" << anchor << "\"";
  if (bold) body_ << " font-weight=\"bold\"";
  // The rotation centre is the anchor point itself; without it SVG would turn the text about the
  // page's origin and move it away.
  if (angle != 0) body_ << " transform=\"rotate(" << num(angle) << " " << num(at.x) << " " << num(at.y) << ")\"";
  body_ << ">" << xmlEscape(content) << "</text>\n";
}

// The definition is written into the body at the point of the call, and the returned url(#...)
// text goes in as the fill of a later shape. It only works within the same document.
std::string SvgWriter::verticalGradient(const std::vector<std::string>& coloursUpwards) {
  const std::string id = "gradient" + std::to_string(++gradientCount_);
  // y runs from 1 to 0 as fractions of the filled shape's box, so offset 0 lies at the bottom.
  body_ << "<linearGradient id=\"" << id << "\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
  const std::size_t n = coloursUpwards.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Three colours get offsets 0, 0.5 and 1; a single colour takes 0, which avoids dividing zero
    // by zero.
    const double offset = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    body_ << "<stop offset=\"" << num(offset) << "\" stop-color=\"" << coloursUpwards[i] << "\"/>\n";
  }
  body_ << "</linearGradient>\n";
  return "url(#" + id + ")";
}

// Opens a group that endClip must close. A missing or extra endClip leaves the tags unbalanced and
// the XML malformed.
void SvgWriter::beginClip(double x, double y, double w, double h) {
  const std::string id = "clip" + std::to_string(++clipCount_);
  body_ << "<clipPath id=\"" << id << "\"><rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(w)
        << "\" height=\"" << num(h) << "\"/></clipPath>\n<g clip-path=\"url(#" << id << ")\">\n";
}

void SvgWriter::endClip() { body_ << "</g>\n"; }

// Reads the body without changing it, so it can be called again after more drawing; any open clip
// group must be closed first.
std::string SvgWriter::document() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         num(width_) + "\" height=\"" + num(height_) + "\" viewBox=\"0 0 " + num(width_) + " " + num(height_) +
         "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n" + body_.str() + "</svg>\n";
}

}  // namespace viewer
