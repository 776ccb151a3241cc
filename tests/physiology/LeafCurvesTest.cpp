#include <gtest/gtest.h>

#include <vector>

#include "physiology/LeafCurves.h"
#include "tests/physiology/C3Leaf.h"
#include "shared/Log.h"

namespace {

// The model's console lines go to the process's standard output, where the
// tests that look for them capture it.
Log console;

}  // namespace

namespace {

// The leaf of the curves mode: leaf number 1, depth 0.1, PPFD 1000.
PSparameters curvesLeaf() {
  PSparameters leaf;
  leaf.prepare(c3Parameters(), 1, 0.1, 1000.0, 0, 0);
  return leaf;
}

const double kCO2[3] = {100, 370, 550};

}  // namespace

TEST(LeafCurves, LightResponseRisesThenLevelsOffAndIgnoresAmbientCO2) {
  const std::vector<double> A = LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "PPFD", 1.0, 2001.0, "A",
                                                      "CO2", kCO2, console);
  ASSERT_EQ(A.size(), 150u);
  for (int v = 0; v < 3; v++) {
    for (int j = 1; j < 50; j++) EXPECT_GE(A[50 * v + j], A[50 * v + j - 1]) << v << " " << j;
    for (int j = 0; j < 50; j++) EXPECT_EQ(A[50 * v + j], A[j]);  // Ca does not enter the Farquhar step
  }
  EXPECT_GT(A[0], -1);
  EXPECT_LT(A[0], 0);   // PPFD 1: barely above dark respiration
  EXPECT_EQ(A[49], A[40]);  // Rubisco-limited at high light: a plateau
  EXPECT_LT(A[5], A[40]);
}

TEST(LeafCurves, EqualEndsSweepASinglePoint) {
  const std::vector<double> T =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "T", 30, 30, "Tleaf", "CO2", kCO2, console);
  for (double value : T) EXPECT_EQ(value, 30);
}

TEST(LeafCurves, TemperatureAxisReturnsTheSweptValues) {
  // Step (59 - 10) / 49 = 1 exactly.
  const std::vector<double> T =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "T", 10, 59, "Tleaf", "PPFD", kCO2, console);
  for (int v = 0; v < 3; v++) {
    for (int j = 0; j < 50; j++) EXPECT_EQ(T[50 * v + j], 10 + j);
  }
}

TEST(LeafCurves, RecordCarriesOverBetweenPoints) {
  // Sweeping PPFD leaves Tleaf as the T axis set it for the whole block, and
  // gs as prepare left it.
  const double temperatures[3] = {5, 15, 35};
  const std::vector<double> T =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "PPFD", 1, 2001, "Tleaf", "T", temperatures, console);
  const std::vector<double> gs =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "PPFD", 1, 2001, "gs", "T", temperatures, console);
  for (int v = 0; v < 3; v++) {
    for (int j = 0; j < 50; j++) {
      EXPECT_EQ(T[50 * v + j], temperatures[v]);
      EXPECT_EQ(gs[50 * v + j], 500);
    }
  }
}

TEST(LeafCurves, UnknownNamesAreReportedAndLeaveTheirPartUndone) {
  testing::internal::CaptureStdout();
  const std::vector<double> noX =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "Z", 1, 2001, "Tleaf", "T", kCO2, console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "the X axis should input!\n");
  for (int v = 0; v < 3; v++) {
    for (int j = 0; j < 50; j++) EXPECT_EQ(noX[50 * v + j], kCO2[v]);
  }

  testing::internal::CaptureStdout();
  const std::vector<double> noT =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "T", 10, 59, "Tleaf", "co2", kCO2, console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "the T axis should input!\n");
  for (int j = 0; j < 150; j++) EXPECT_EQ(noT[j], 10 + j % 50);

  testing::internal::CaptureStdout();
  const std::vector<double> noOutput =
      LeafCurves::runCurves(curvesLeaf(), c3Parameters(), "PPFD", 1, 2001, "Q", "CO2", kCO2, console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(noOutput, std::vector<double>(150, 0.0));
}
