/*
 * Checks how ColourScale turns numbers into colours and how spanning and robust pick its range
 * from data, against exact hex strings and channel values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/drawing/ColourScale.h"

using namespace viewer;

TEST(ColourScale, EndsAreTheEndsOfViridisAndValuesOutsideClamp) {
  const ColourScale s(200, 1000);
  EXPECT_EQ(hexColour(s.colourAt(200)), "#440154");
  EXPECT_EQ(hexColour(s.colourAt(1000)), "#fde725");
  EXPECT_EQ(hexColour(s.colourAt(600)), "#21918c");  // the middle stop
  EXPECT_EQ(hexColour(s.colourAt(-1e9)), "#440154");
  EXPECT_EQ(hexColour(s.colourAt(1e9)), "#fde725");
  // NaN lies at neither end of the range, so it gets a colour of its own instead of being clamped
  // like the values above.
  EXPECT_EQ(s.colourAt(std::nan("")), kNoValueColour);
}

TEST(ColourScale, HalfwayBetweenTwoStopsMixesThem) {
  // Stops 0 and 1 are (68, 1, 84) and (71, 45, 123); 1/16 of the range is
  // halfway between them.
  const Rgb c = ColourScale(0, 16).colourAt(1);
  EXPECT_EQ(c.r, 70);  // 69.5 rounds away from zero
  // The green mix is exact, (1 + 45) / 2 = 23, so no rounding is involved.
  EXPECT_EQ(c.g, 23);
  EXPECT_EQ(c.b, 104);  // 103.5
}

TEST(ColourScale, RangeOfTheValuesAndOfNone) {
  const ColourScale s = ColourScale::spanning({3, -2, 7});
  EXPECT_EQ(s.lo(), -2);
  EXPECT_EQ(s.hi(), 7);
  // Equal values would give a range of zero width; hi becomes lo + 1, so 5 sits at the bottom and
  // takes the first stop.
  const ColourScale uniform = ColourScale::spanning({5, 5});
  EXPECT_EQ(uniform.lo(), 5);
  EXPECT_EQ(uniform.hi(), 6);
  EXPECT_EQ(hexColour(uniform.colourAt(5)), "#440154");
  const ColourScale none = ColourScale::spanning({});
  EXPECT_EQ(none.lo(), 0);
  EXPECT_EQ(none.hi(), 1);
}

TEST(ColourScale, RobustRangeLeavesOutThePercentAtEachEnd) {
  std::vector<double> values;
  for (int i = 200; i >= 0; --i) values.push_back(i);  // 201 values 0..200, any order
  values[0] = 1e6;                                     // one wild facet
  const ColourScale s = ColourScale::robust(values);
  EXPECT_EQ(s.lo(), 2);    // rank floor(0.01 · 200)
  EXPECT_EQ(s.hi(), 198);  // rank ceil(0.99 · 200)
  // With three values the ranks are floor(0.02) = 0 and ceil(1.98) = 2, so nothing is left out.
  const ColourScale few = ColourScale::robust({7, -3, 40});
  EXPECT_EQ(few.lo(), -3);
  EXPECT_EQ(few.hi(), 40);
}
