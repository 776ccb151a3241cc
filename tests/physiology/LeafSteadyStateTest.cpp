/*
 * Checks settleLeaf by rebuilding its answer from the lower-level models: a PSparameters is
 * prepared with the same light, run through LeafPS or FarquharModel, and compared with the settled
 * leaf. Without stomata one evaluation must match exactly; with them, the settled A must be a
 * fixed point of a further evaluation. The last test compares leafTranspiration with its formula
 * written out separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physiology/FarquharModel.h"
#include "physiology/LeafPS.h"
#include "physiology/LeafSteadyState.h"
#include "physiology/StomataModel.h"
#include "physiology/Transpiration.h"
#include "tests/physiology/C3Leaf.h"

namespace {

Log console;

// Sets only the three model switches. The comparisons prepare leaf number 1 at depth 0, so
// LeafChoice's other defaults have to amount to that same leaf.
LeafChoice leaf1(bool stomata, bool thermal, bool energyBalance) {
  LeafChoice c;
  c.how.stomata = stomata;
  c.how.thermal = thermal;
  c.how.energyBalance = energyBalance;
  return c;
}

}  // namespace

TEST(LeafSteadyState, WithoutStomataOneEvaluationOfTheCanopyRunIsTheSettledState) {
  InputParameters p = c3Parameters();
  LeafHeld held;
  held.PPFD = 800;
  held.Tleaf = 31;
  const SettledLeaf s = settleLeaf(p, leaf1(false, true, false), held, console);
  PSparameters canopy;
  canopy.prepare(p, 1, 0, 800, 0, 0);
  // Set after prepare, which puts Tleaf back to 25.
  canopy.Tleaf = 31;
  LeafPS::run_FarquharModel_core(canopy, p, 0, 1, 0, console);
  EXPECT_EQ(s.passes, 1);
  EXPECT_TRUE(s.settled);
  EXPECT_EQ(s.leaf.A, canopy.A);  // bit for bit: the same evaluation
  EXPECT_EQ(s.leaf.Ci, 0.7 * p.Ca);
}

TEST(LeafSteadyState, WithStomataTheSettledAReproducesItself) {
  // Held at each point, the evaluation from its own A gives that A again,
  // and Ci is the diffusion's from it: the state a chamber measures.
  for (double Ca : {100.0, 400.0, 1200.0}) {
    for (bool energyBalance : {false, true}) {
      InputParameters p = c3Parameters();
      p.Ca = Ca;
      LeafHeld held;
      held.PPFD = 1200;
      const SettledLeaf s = settleLeaf(p, leaf1(true, true, energyBalance), held, console);
      // An unsettled leaf would make the comparisons below meaningless, so the test ends here.
      ASSERT_TRUE(s.settled) << Ca << " " << energyBalance;
      EXPECT_GT(s.passes, 1);
      PSparameters again;
      again.prepare(p, 1, 0, 1200, 0, 0);
      // prepare has reset gs, Ci and Tleaf, so A is the only settled result handed to this
      // evaluation.
      again.A = s.leaf.A;
      LeafPS::run_FarquharModel_core(again, p, energyBalance ? 1 : 0, 1, 1, console);
      EXPECT_NEAR(again.A, s.leaf.A, 1e-9 * std::fabs(s.leaf.A)) << Ca;
      if (!energyBalance) {
        // For example, A = 20 and gs = 400 draw Ci down by 1600 x 20 / 400 = 80 below Ca.
        EXPECT_NEAR(s.leaf.Ci, Ca - 1600 * s.leaf.A / s.leaf.gs, 1e-9 * Ca);
      }
    }
  }
}

TEST(LeafSteadyState, AGivenCiTurnsTheCiModelOffButNotTheStomata) {
  InputParameters p = c3Parameters();
  LeafHeld held;
  held.PPFD = 1500;
  held.Ci = 250;
  const SettledLeaf s = settleLeaf(p, leaf1(true, false, false), held, console);
  EXPECT_EQ(s.leaf.Ci, 250);
  PSparameters farquhar;
  farquhar.prepare(p, 1, 0, 1500, 0, 0);
  farquhar.Ci = 250;
  FarquharModel::calculation(farquhar, console);
  EXPECT_EQ(s.leaf.A, farquhar.A);
  // gs is the stomata model's at that A.
  PSparameters stomata = farquhar;
  EXPECT_NEAR(s.leaf.gs, StomataModel::emperical_model_1(stomata, p).gs, 1e-9 * s.leaf.gs);
  // 500 is the gs that prepare sets, so a different value shows that the stomata model ran.
  EXPECT_NE(s.leaf.gs, 500);
}

TEST(Transpiration, IsConductancesInSeriesTimesTheVapourPressureDifferenceOverPressure) {
  struct Case {
    double gs, Tleaf, Tair, RH;
  } cases[] = {{500, 25, 25, 65}, {200, 30, 25, 40}, {1000, 20, 24, 90}, {50, 35, 35, 0}};
  for (const Case& c : cases) {
    PSparameters leaf;
    leaf.gs = c.gs;
    leaf.Tleaf = c.Tleaf;
    InputParameters p;
    p.Tair = c.Tair;
    p.RH = c.RH;
    auto es = [](double T) { return 6.13755 * std::exp(T * (18.564 - T / 254.4) / (T + 255.57)); };
    const double g = 1 / (1 / c.gs + 1 / 1000.0);
    const double expected = g * (es(c.Tleaf) - c.RH / 100 * es(c.Tair)) / 1013.25;
    // The third case has a negative flux (the air holds more vapour than saturates at the cooler
    // leaf), so fabs keeps the tolerance positive.
    EXPECT_NEAR(leafTranspiration(leaf.gs, leaf.Tleaf, p.Tair, p.RH), expected, 1e-12 * std::fabs(expected)) << c.gs << " " << c.Tleaf;
  }
}
