#pragma once
// A perceptually even colour scale (viridis: dark violet for the low end,
// yellow for the high end) that maps a value range onto colours.

#include <string>
#include <vector>

namespace viewer {

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
};

bool operator==(const Rgb& a, const Rgb& b);

// "#rrggbb".
std::string hexColour(const Rgb& c);

// Drawn for facets that do not carry the shown quantity (not leaves).
inline constexpr Rgb kNoValueColour{200, 200, 200};

class ColourScale {
 public:
  // Values from lo to hi; a range of zero width becomes [lo, lo + 1] so that
  // a uniform picture still has a bar.
  ColourScale(double lo, double hi);

  // The smallest and largest of the values; [0, 1] when there are none.
  static ColourScale spanning(const std::vector<double>& values);

  // From the 1st to the 99th percentile (nearest rank, outward) of the
  // values, so that a few extreme facets do not wash out the rest; with
  // fewer than 101 values that is the smallest and the largest.
  static ColourScale robust(std::vector<double> values);

  double lo() const { return lo_; }
  double hi() const { return hi_; }

  // The colour of a value; values outside the range take the end colours,
  // NaN the no-value grey.
  Rgb colourAt(double value) const;

 private:
  double lo_, hi_;
};

}  // namespace viewer
