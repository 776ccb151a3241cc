/*
 * Checks where niceTicks places axis ticks and how tickLabel writes them, including an empty range
 * and a value that rounds to zero.
 */
#include <gtest/gtest.h>

#include "viewer/drawing/Ticks.h"

using namespace viewer;

TEST(Ticks, RoundStepsInsideTheRangeEndsIncluded) {
  // The target is a wish, not a limit: 0 to 152 asks for 7 and gets 8 ticks at step 20. A range of
  // no width gives none.
  const struct {
    double lo, hi;
    int target;
    std::vector<double> ticks;
  } cases[] = {
      {0, 10, 5, {0, 2, 4, 6, 8, 10}},
      {0, 152, 7, {0, 20, 40, 60, 80, 100, 120, 140}},
      {1, 2001, 6, {500, 1000, 1500, 2000}},
      {-2.3, 0.7, 3, {-2, -1, 0}},
      {0, 0.3, 3, {0, 0.1, 0.2, 0.30000000000000004}},  // multiples of the step, not a running sum
      {5, 5, 4, {}},
  };
  // The doubles are compared exactly, without a tolerance.
  for (const auto& c : cases) EXPECT_EQ(niceTicks(c.lo, c.hi, c.target), c.ticks) << c.lo << " " << c.hi;
}

TEST(Ticks, LabelsCarryTheDecimalsOfTheStep) {
  EXPECT_EQ(tickLabel(20, 20), "20");
  EXPECT_EQ(tickLabel(0.5, 0.5), "0.5");
  EXPECT_EQ(tickLabel(-1.5, 0.5), "-1.5");
  EXPECT_EQ(tickLabel(0.06, 0.02), "0.06");
  EXPECT_EQ(tickLabel(1500, 500), "1500");
  EXPECT_EQ(tickLabel(-1e-17, 0.1), "0.0");  // never "-0.0"
  EXPECT_EQ(tickLabel(0.30000000000000004, 0.1), "0.3");
}
