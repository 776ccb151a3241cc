/*
 * Pins the edge cases of clamp, max and min, where argument order matters, and the exact values
 * and types of shared constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "shared/Constants.h"
#include "shared/Helpers.h"

// NaN gives the upper bound. Infinities must be limited before the conversion to int, which is
// undefined for them.
TEST(Helpers, ClampTruncatesTowardZeroInsideTheRange) {
  struct Case { double x; int lo, hi, expected; };
  const Case cases[] = {{3.7, 0, 9, 3}, {-0.5, 0, 9, 0}, {12.2, 0, 9, 9}, {-2.5, -5, 9, -2},
                        {9.0, 0, 9, 9}, {NAN, 0, 9, 9},  {INFINITY, 0, 9, 9}, {-INFINITY, 0, 9, 0}};
  for (const Case& c : cases) EXPECT_EQ(clamp(c.x, c.lo, c.hi), c.expected) << c.x;
}

TEST(Helpers, MaxAndMinReturnTheSecondArgumentOnTiesAndNaN) {
  // Signed zeros tell which argument came back.
  EXPECT_TRUE(std::signbit(max(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(max(-0.0, 0.0)));
  EXPECT_TRUE(std::signbit(min(0.0, -0.0)));
  EXPECT_FALSE(std::signbit(min(-0.0, 0.0)));
  // Comparisons with NaN are false, so the second argument comes back: NaN is dropped when first
  // and passed on when second.
  EXPECT_EQ(max(NAN, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(max(2.0, NAN)));
  EXPECT_EQ(min(NAN, 2.0), 2.0);
  EXPECT_TRUE(std::isnan(min(2.0, NAN)));
  EXPECT_EQ(max(1.0, 2.0), 2.0);
  EXPECT_EQ(min(1.0, 2.0), 1.0);
}

TEST(Constants, HaveTheirExactValuesAndTypes) {
  // The type matters as well as the value: random draws are scaled in single precision, and a
  // double would round differently.
  static_assert(std::is_same_v<decltype(invRAND_MAX), const float>);
  static_assert(std::is_same_v<decltype(kSOLAR_constant), const float>);
  EXPECT_EQ(invRAND_MAX, std::ldexp(1.0f, -31));
  EXPECT_EQ(kEpsilon, 0.0001);
  EXPECT_EQ(kHugeValue, 1.0e10);
  EXPECT_EQ(4 * STEFAN_BOLTZMAN_CONST, 2.268e-7);
}
