/*
 * Builds an SVG picture as text in one pass: frame and grid first, then each series with its
 * legend entry. Two small functions turn data values into pixels, and everything placed by value
 * goes through them. Later elements are painted over earlier ones, so the order of the series
 * decides which lies on top.
 */
#include "validation/SvgPlot.h"

#include <sstream>

std::string svgPlot(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                    const std::vector<PlotSeries>& series, double xMax, double yMax) {
  // The wide right margin holds the legend, leaving a plot area of 380 by 300 pixels.
  const double W = 640, H = 400, left = 70, right = 190, top = 40, bottom = 60;
  const double pw = W - left - right, ph = H - top - bottom;
  // Both axes start at 0 and the limits must not be 0. With xMax = 4, x = 2 lands at 70 + 380 x 2
  // / 4 = 260. Values past a limit are not clipped.
  auto X = [&](double x) { return left + pw * x / xMax; };
  // SVG counts y downwards, so the value is turned over: 0 lies at pixel 340 and yMax at 40.
  auto Y = [&](double y) { return top + ph * (1 - y / yMax); };
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
    << " " << H << "\" font-family=\"DejaVu Sans, Arial, sans-serif\" font-size=\"13\">\n"
    << "<rect width=\"" << W << "\" height=\"" << H << "\" fill=\"#ffffff\"/>\n"
    << "<text x=\"" << left << "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" << title << "</text>\n";
  // Six ticks at fifths of the range, not rounded: a limit of 4 gives 0, 0.8, 1.6 and so on.
  for (int k = 0; k <= 5; ++k) {
    const double xv = xMax * k / 5, yv = yMax * k / 5;
    s << "<line x1=\"" << X(xv) << "\" y1=\"" << Y(0) << "\" x2=\"" << X(xv) << "\" y2=\"" << Y(yMax)
      << "\" stroke=\"#eeeeee\"/>\n"
      << "<text x=\"" << X(xv) << "\" y=\"" << Y(0) + 18 << "\" text-anchor=\"middle\">" << xv << "</text>\n"
      << "<line x1=\"" << X(0) << "\" y1=\"" << Y(yv) << "\" x2=\"" << X(xMax) << "\" y2=\"" << Y(yv)
      << "\" stroke=\"#eeeeee\"/>\n"
      << "<text x=\"" << X(0) - 8 << "\" y=\"" << Y(yv) + 4 << "\" text-anchor=\"end\">" << yv << "</text>\n";
  }
  s << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << pw << "\" height=\"" << ph
    << "\" fill=\"none\" stroke=\"#444444\"/>\n"
    << "<text x=\"" << left + pw / 2 << "\" y=\"" << H - 18 << "\" text-anchor=\"middle\">" << xLabel << "</text>\n"
    << "<text transform=\"translate(18 " << top + ph / 2 << ") rotate(-90)\" text-anchor=\"middle\">" << yLabel
    << "</text>\n";
  double legendY = top + 10;
  for (const PlotSeries& p : series) {
    if (p.line) {
      s << "<polyline fill=\"none\" stroke=\"" << p.colour << "\" stroke-width=\"1.8\" points=\"";
      // x and y are read in pairs, so y needs at least as many entries as x.
      for (std::size_t k = 0; k < p.x.size(); ++k) s << X(p.x[k]) << "," << Y(p.y[k]) << " ";
      s << "\"/>\n";
      s << "<line x1=\"" << W - right + 12 << "\" y1=\"" << legendY << "\" x2=\"" << W - right + 32 << "\" y2=\""
        << legendY << "\" stroke=\"" << p.colour << "\" stroke-width=\"1.8\"/>\n";
    } else {
      for (std::size_t k = 0; k < p.x.size(); ++k) {
        s << "<circle cx=\"" << X(p.x[k]) << "\" cy=\"" << Y(p.y[k]) << "\" r=\"4\" fill=\"" << p.colour << "\"/>\n";
      }
      s << "<circle cx=\"" << W - right + 22 << "\" cy=\"" << legendY << "\" r=\"4\" fill=\"" << p.colour << "\"/>\n";
    }
    s << "<text x=\"" << W - right + 38 << "\" y=\"" << legendY + 4 << "\">" << p.label << "</text>\n";
    legendY += 20;
  }
  s << "</svg>\n";
  return s.str();
}
