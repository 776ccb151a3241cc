/*
 * Tests how CiModel derives Ci from A, gs and the ambient CO2, and the input check that goes with
 * it. The tests build a leaf record and pass it in with the shared C3 parameters. Where the
 * calculation runs, standard output is captured around it, because a failed check prints a report
 * but does not stop the calculation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physiology/CiModel.h"
#include "tests/physiology/C3Leaf.h"
#include "shared/Log.h"

namespace {

// The model's console lines go to the process's standard output, where the
// tests that look for them capture it.
Log console;

}  // namespace

namespace {

PSparameters leafWith(double A, double gs, double Tleaf) {
  PSparameters leaf;
  leaf.A = A;
  leaf.gs = gs;
  leaf.Tleaf = Tleaf;
  return leaf;
}

}  // namespace

TEST(CiModel, CheckNeedsModestRespirationOpenStomataAWarmLeafAndCO2) {
  struct Case { double A, gs, Tleaf, Ca; bool ok; };
  // A of -10 still passes and -10.5 does not, while zero is already refused for gs, Tleaf and Ca.
  // NaN must fail too.
  const Case cases[] = {
      {15, 500, 25, 370, true},   {-10, 500, 25, 370, true},  {-10.5, 500, 25, 370, false},
      {15, 0, 25, 370, false},    {15, -1, 25, 370, false},   {15, 500, 0, 370, false},
      {15, 500, -2, 370, false},  {15, 500, 25, 0, false},    {NAN, 500, 25, 370, false},
      {15, NAN, 25, 370, false},
  };
  for (const Case& c : cases) {
    InputParameters p = c3Parameters();
    p.Ca = c.Ca;
    EXPECT_EQ(CiModel::check(leafWith(c.A, c.gs, c.Tleaf), p), c.ok) << c.A << " " << c.gs << " " << c.Tleaf;
  }
}

TEST(CiModel, IntercellularCO2IsAmbientLessTheDiffusionDrop) {
  struct Case { double A, gs, Ci; };
  // Ci = Ca - 1600 * A / gs: with Ca 370, A 15 and gs 500 the drop is 48, which leaves 322.
  const Case cases[] = {{15, 500, 322}, {0, 500, 370}, {-10, 500, 402}, {10, 200, 290}};
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    const PSparameters leaf = CiModel::calculateCi(leafWith(c.A, c.gs, 25), c3Parameters(), console);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(leaf.Ci, c.Ci, 1e-12) << c.A;
    EXPECT_EQ(leaf.A, c.A);
    EXPECT_EQ(leaf.gs, c.gs);
  }
}

TEST(CiModel, FailedCheckPrintsTheInputsAndComputesAnyway) {
  testing::internal::CaptureStdout();
  const PSparameters leaf = CiModel::calculateCi(leafWith(-10.5, 500, 25), c3Parameters(), console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "-10.5\t500\t25\t370\nerror: CiModel calFromACaGs, wrong input parameters!\n");
  EXPECT_NEAR(leaf.Ci, 370 + 1600 * 10.5 / 500, 1e-12);

  testing::internal::CaptureStdout();
  const PSparameters frozen = CiModel::calculateCi(leafWith(15, 500, 0), c3Parameters(), console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "15\t500\t0\t370\nerror: CiModel calFromACaGs, wrong input parameters!\n");
  // Tleaf fails the check but is not in the formula, so Ci is still 322.
  EXPECT_NEAR(frozen.Ci, 322, 1e-12);

  testing::internal::CaptureStdout();
  const PSparameters shut = CiModel::calculateCi(leafWith(15, 0, 25), c3Parameters(), console);
  testing::internal::GetCapturedStdout();
  // A gs of 0 is divided by all the same, so Ci is not finite.
  EXPECT_FALSE(std::isfinite(shut.Ci));
}
