#include "viewer/drawing/ColourScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace viewer {

namespace {

// Nine evenly spaced samples of the viridis map; colours in between are
// interpolated linearly in RGB, which stays close to the full map.
const Rgb kStops[] = {{68, 1, 84},    {71, 45, 123},  {59, 82, 139},   {44, 114, 142}, {33, 145, 140},
                      {40, 174, 128}, {94, 201, 98},  {173, 220, 48},  {253, 231, 37}};
constexpr int kStopCount = 9;

unsigned char mix(unsigned char a, unsigned char b, double t) {
  return static_cast<unsigned char>(std::lround(a + (b - a) * t));
}

}  // namespace

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string hexColour(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

ColourScale::ColourScale(double lo, double hi) : lo_(lo), hi_(hi > lo ? hi : lo + 1) {}

ColourScale ColourScale::spanning(const std::vector<double>& values) {
  if (values.empty()) return ColourScale(0, 1);
  const auto range = std::minmax_element(values.begin(), values.end());
  return ColourScale(*range.first, *range.second);
}

ColourScale ColourScale::robust(std::vector<double> values) {
  if (values.empty()) return ColourScale(0, 1);
  std::sort(values.begin(), values.end());
  const std::size_t last = values.size() - 1;
  const std::size_t low = static_cast<std::size_t>(std::floor(0.01 * last));
  const std::size_t high = static_cast<std::size_t>(std::ceil(0.99 * last));
  return ColourScale(values[low], values[high]);
}

Rgb ColourScale::colourAt(double value) const {
  if (std::isnan(value)) return kNoValueColour;
  // In halves: the span of any two finite values is then finite (-1e308 to
  // 1e308 would overflow), and halving is exact, so the ratio is the same.
  // A ratio that is still no number (a scale of no width) takes the low end.
  double t = (0.5 * value - 0.5 * lo_) / (0.5 * hi_ - 0.5 * lo_);
  if (!(t >= 0)) t = 0;
  if (t > 1) t = 1;
  const double position = t * (kStopCount - 1);
  const int i = std::min(static_cast<int>(position), kStopCount - 2);
  const double f = position - i;
  const Rgb& a = kStops[i];
  const Rgb& b = kStops[i + 1];
  return Rgb{mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f)};
}

}  // namespace viewer
