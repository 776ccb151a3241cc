// The leaf's transpiration against numbers worked by hand from the stomata
// model's saturation vapour pressure (hPa) and boundary layer (1000 mmol
// m-2 s-1), at 1013.25 hPa.

#include <gtest/gtest.h>

#include "physiology/StomataModel.h"
#include "physiology/Transpiration.h"

TEST(Transpiration, FollowsTheConductancesInSeriesAndTheVapourDeficit) {
  // e_s(25) = 31.8107 hPa, e_s(30) = 42.6165 hPa, e_s(20) = 23.4774 hPa
  // (6.13755 exp(T (18.564 - T / 254.4) / (T + 255.57))).
  struct Case {
    double gs, Tleaf, Tair, RH, E;  // mmol m-2 s-1, C, C, percent, mmol m-2 s-1
  } cases[] = {
      // g = 1000 x 1000 / 2000 = 500; (31.8107 - 0.5 x 31.8107) / 1013.25 x 500
      {1000, 25, 25, 50, 7.84867},
      // g = 250 x 1000 / 1250 = 200; (42.6165 - 0.65 x 31.8107) / 1013.25 x 200
      {250, 30, 25, 65, 4.33054},
      // saturated air over a cooler leaf: dew, a negative flux (g = 285.714)
      {400, 20, 25, 100, -2.34981},
      // dry air: the whole saturation pressure of the leaf
      {100, 25, 25, 0, 2.85406},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(leafTranspiration(c.gs, c.Tleaf, c.Tair, c.RH), c.E, 2e-5)
        << "gs " << c.gs << ", Tleaf " << c.Tleaf << ", Tair " << c.Tair << ", RH " << c.RH;
  }
}

TEST(Transpiration, ClosedStomataLoseNoWater) {
  EXPECT_EQ(leafTranspiration(0, 30, 20, 40), 0);
  EXPECT_EQ(leafTranspiration(-5, 30, 20, 40), 0);
}

TEST(Transpiration, TheVapourPressureIsTheStomataModels) {
  EXPECT_NEAR(StomataModel::saturationVapourPressure(25), 31.8107, 1e-4);
  EXPECT_NEAR(StomataModel::saturationVapourPressure(0), 6.13755, 1e-12);
}
