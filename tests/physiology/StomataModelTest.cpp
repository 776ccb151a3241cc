/*
 * Checks the conductance that StomataModel derives from a leaf's A, Tleaf, g0 and g1 and the air's
 * humidity. The helpers fix everything else, so a test can vary one influence and compare the
 * resulting gs.
 */
#include <gtest/gtest.h>

#include "physiology/StomataModel.h"
#include "tests/physiology/C3Leaf.h"

namespace {

PSparameters leafWith(double A, double Tleaf) {
  PSparameters leaf;
  leaf.A = A;
  leaf.Tleaf = Tleaf;
  leaf.g0 = 20;
  leaf.g1 = 11.35;
  leaf.gs = 500;
  leaf.Ci = 259;
  return leaf;
}

double conductance(double A, double Tleaf, double RH) {
  InputParameters p = c3Parameters();
  p.RH = RH;
  return StomataModel::emperical_model_1(leafWith(A, Tleaf), p).gs;
}

}  // namespace

// An A of zero or below leaves only g0 = 20: respiration does not push the conductance under it,
// whatever the humidity or temperature.
TEST(StomataModel, NoAssimilationGivesTheResidualConductance) {
  struct Case { double A, Tleaf, RH; };
  const Case cases[] = {{0, 25, 70}, {-3, 25, 70}, {0, 30, 30}, {-0.5, 18, 95}};
  for (const Case& c : cases) EXPECT_NEAR(conductance(c.A, c.Tleaf, c.RH), 20, 1e-9) << c.A << " " << c.RH;
}

TEST(StomataModel, SolvesTheCoupledBallBerryEquationWhenLeafIsAtAirTemperature) {
  // With Tleaf = Tair, hs = rh, and gs = g0 + m hs' / Cs where the surface
  // humidity hs' = (gb rh + gs) / (gb + gs), gb = 1000.
  const double A = 15, rh = 0.7, gb = 1000;
  const double Cs = 37 - 0.14 * A;
  const double m = 11.35 * A * 100;
  const double gs = conductance(A, 25, 70);
  EXPECT_NEAR(gs, 403.553657, 1e-6);
  // Putting gs back into its own equation: 17025 x (700 + 403.55) / 1403.55 / 34.9 + 20 gives
  // 403.55 again.
  EXPECT_NEAR(gs, 20 + m * ((gb * rh + gs) / (gb + gs)) / Cs, 1e-9);
}

TEST(StomataModel, HumidityBelowTwentyPercentCountsAsTwenty) {
  EXPECT_EQ(conductance(15, 25, 10), conductance(15, 25, 20));
  EXPECT_EQ(conductance(15, 25, 0), conductance(15, 25, 20));
  // Shows that the floor lies below 25 percent, so humidity still counts above it.
  EXPECT_LT(conductance(15, 25, 20), conductance(15, 25, 25));
}

// Air at 25 C and 70 percent holds about 22.3 hPa of vapour, only some 52 percent of what
// saturates at 30 C.
TEST(StomataModel, WarmerLeafSeesDrierAirAndCloses) {
  EXPECT_LT(conductance(15, 30, 70), conductance(15, 25, 70));
}

TEST(StomataModel, ChangesOnlyTheConductance) {
  const PSparameters before = leafWith(15, 25);
  const PSparameters after = StomataModel::emperical_model_1(before, c3Parameters());
  EXPECT_EQ(after.A, before.A);
  EXPECT_EQ(after.Ci, before.Ci);
  EXPECT_EQ(after.Tleaf, before.Tleaf);
  EXPECT_NE(after.gs, before.gs);

  EXPECT_EQ(StomataModel::const_gs07(before).gs, 700);
}
