/*
 * Checks temperatureAdj, which sets the kinetic constants and capacities for the leaf's Tleaf.
 * Kmc, Kmo and Gstar come out as absolute values, while Vcmax, Jmax and Rd are scaled from Vcmax0,
 * Jmax0 and Rd0.
 */
#include <gtest/gtest.h>

#include "physiology/ThermalModel.h"

namespace {

// Reference capacities of 1 expose the bare Arrhenius factors.
PSparameters unitLeafAt(double Tleaf) {
  PSparameters leaf;
  leaf.Tleaf = Tleaf;
  leaf.Vcmax0 = 1;
  leaf.Jmax0 = 1;
  leaf.Rd0 = 1;
  return leaf;
}

}  // namespace

// The factors are not exactly 1 at 25 C: a Vcmax0 of 78.8 gives about 78.38 there.
TEST(ThermalModel, ArrheniusFactorsAt25And35C) {
  struct Case { double Tleaf, Kmc, Kmo, Gstar, Vcmax, Jmax, Rd; };
  const Case cases[] = {
      {25, 406.066146, 276.900085, 42.8926627, 0.99472246, 0.99000441, 1.00545838},
      {35, 1148.69580, 445.826310, 70.3833205, 2.33960763, 1.75887730, 1.84552398},
  };
  for (const Case& c : cases) {
    const PSparameters leaf = ThermalModel::temperatureAdj(unitLeafAt(c.Tleaf));
    SCOPED_TRACE(c.Tleaf);
    // Dividing by the expected value makes the tolerance relative, so 1e-8 suits both 1148 and
    // 0.99.
    EXPECT_NEAR(leaf.Kmc / c.Kmc, 1, 1e-8);
    EXPECT_NEAR(leaf.Kmo / c.Kmo, 1, 1e-8);
    EXPECT_NEAR(leaf.Gstar / c.Gstar, 1, 1e-8);
    EXPECT_NEAR(leaf.Vcmax / c.Vcmax, 1, 1e-8);
    EXPECT_NEAR(leaf.Jmax / c.Jmax, 1, 1e-8);
    EXPECT_NEAR(leaf.Rd / c.Rd, 1, 1e-8);
  }
}

TEST(ThermalModel, ScalesFromReferenceValuesSoApplyingTwiceEqualsOnce) {
  PSparameters leaf = unitLeafAt(31);
  leaf.Vcmax0 = 78.8;
  leaf.Jmax0 = 155.7;
  leaf.Rd0 = 1.2;
  const PSparameters once = ThermalModel::temperatureAdj(leaf);
  // Scaling from the already adjusted Vcmax would compound the factor; at 35 C, 2.34 would become
  // 5.47.
  const PSparameters twice = ThermalModel::temperatureAdj(once);
  EXPECT_EQ(twice.Kmc, once.Kmc);
  EXPECT_EQ(twice.Kmo, once.Kmo);
  EXPECT_EQ(twice.Gstar, once.Gstar);
  EXPECT_EQ(twice.Vcmax, once.Vcmax);
  EXPECT_EQ(twice.Jmax, once.Jmax);
  EXPECT_EQ(twice.Rd, once.Rd);
  EXPECT_EQ(twice.Vcmax0, 78.8);
  EXPECT_EQ(twice.Jmax0, 155.7);
  EXPECT_EQ(twice.Rd0, 1.2);
  EXPECT_EQ(twice.Tleaf, 31);
}
