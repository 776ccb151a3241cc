#include <gtest/gtest.h>

#include "physiology/EnergyBalance.h"
#include "tests/physiology/C3Leaf.h"

namespace {

struct Balance {
  double Tleaf;
  int passes;
};

Balance balance(double PPFD, double gs, double Tair, double RH) {
  PSparameters leaf;
  leaf.PPFD = PPFD;
  leaf.gs = gs;
  leaf.Tleaf = -99;
  InputParameters p = c3Parameters();
  p.Tair = Tair;
  p.RH = RH;
  EnergyBalance model;
  const double T = model.calculateLeafT_withWindSpeed(leaf, p).Tleaf;
  return {T, model.passes};
}

}  // namespace

TEST(EnergyBalance, LeafTemperatureOfTranspiringLeaves) {
  struct Case { double PPFD, gs, Tair, RH, Tleaf; int passes; };
  const Case cases[] = {
      {1000, 500, 25, 70, 22.1634766, 3},
      {0, 500, 25, 70, 20.5182231, 3},
      {1000, 500, 25, 1, 11.8553899, 3},  // 1 percent: only 0 < RH < 1 is a fraction
  };
  for (const Case& c : cases) {
    const Balance b = balance(c.PPFD, c.gs, c.Tair, c.RH);
    EXPECT_NEAR(b.Tleaf, c.Tleaf, 1e-6) << c.PPFD << " " << c.RH;
    EXPECT_EQ(b.passes, c.passes) << c.PPFD << " " << c.RH;
  }
}

TEST(EnergyBalance, HumidityMayBeAFractionOrPercent) {
  EXPECT_EQ(balance(1000, 500, 25, 0.7).Tleaf, balance(1000, 500, 25, 70).Tleaf);
  EXPECT_EQ(balance(1000, 500, 25, 0.01).Tleaf, balance(1000, 500, 25, 1).Tleaf);
  // Saturated air: no transpiration, so the leaf is warmer than the air.
  EXPECT_GT(balance(1000, 500, 25, 100).Tleaf, 25);
}

TEST(EnergyBalance, ChangesOnlyTheLeafTemperature) {
  PSparameters leaf(1);
  leaf.gs = 300;
  EnergyBalance model;
  const PSparameters after = model.calculateLeafT_withWindSpeed(leaf, c3Parameters());
  EXPECT_NE(after.Tleaf, leaf.Tleaf);
  EXPECT_EQ(after.gs, leaf.gs);
  EXPECT_EQ(after.PPFD, leaf.PPFD);
  EXPECT_EQ(after.A, leaf.A);
  EXPECT_EQ(after.Ci, leaf.Ci);
}

TEST(EnergyBalance, TheTracedNearInfraredReplacesTwiceThePar) {
  // A leaf whose traced near-infrared equals its PAR energy balances as
  // under the 2 x PAR rule, to the bit; less near-infrared, a cooler leaf;
  // more, a warmer one.
  InputParameters p = c3Parameters();
  p.Tair = 30;
  p.RH = 50;
  auto leafT = [&p](double nir) {
    PSparameters leaf;
    leaf.PPFD = 1500;
    leaf.gs = 300;
    leaf.absorbedNir = nir;
    return EnergyBalance().calculateLeafT_withWindSpeed(leaf, p).Tleaf;
  };
  const double rule = leafT(-1);
  EXPECT_EQ(leafT(0.235 * 1500), rule);
  EXPECT_LT(leafT(60), rule);
  EXPECT_GT(leafT(600), rule);
}
