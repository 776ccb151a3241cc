#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physiology/FarquharModel.h"
#include "shared/Log.h"

namespace {

// The model's console lines go to the process's standard output, where the
// tests that look for them capture it.
Log console;

}  // namespace

namespace {

// The worked C3 leaf: Vcmax 78.8, Jmax 155.7, Theta 0.7, Kmc 404, Kmo 278,
// Oi 210, Gstar 45, Ci 270, Rd 1.
PSparameters workedLeaf(double PPFD) {
  PSparameters leaf(1);
  leaf.PPFD = PPFD;
  return leaf;
}

// The carboxylation rate W behind A = (1 - Gstar / Ci) W - Rd.
double carboxylation(const PSparameters& leaf) { return (leaf.A + leaf.Rd) / (1 - leaf.Gstar / leaf.Ci); }

}  // namespace

TEST(FarquharModel, WorkedExampleAtHighAndLowLight) {
  struct Case {
    double PPFD;
    double W;  // Wc at high light, Wj at low light
    int RbcLim;
    double A;
  };
  const Case cases[] = {{1000, 21.728388, 1, 17.106990}, {200, 12.884095, 0, 9.736746}};
  for (const Case& c : cases) {
    PSparameters leaf = workedLeaf(c.PPFD);
    FarquharModel::calculation(leaf, console);
    SCOPED_TRACE(c.PPFD);
    EXPECT_NEAR(carboxylation(leaf), c.W, 1e-6);
    EXPECT_EQ(leaf.RbcLim, c.RbcLim);
    EXPECT_NEAR(leaf.A, c.A, 1e-6);
    // Light saturation does not depend on the leaf's own PPFD.
    EXPECT_NEAR(leaf.Isat, 394.777013, 1e-6);
  }
}

TEST(FarquharModel, DarkLeafRespiresOnly) {
  PSparameters leaf = workedLeaf(0);
  FarquharModel::calculation(leaf, console);
  EXPECT_EQ(leaf.A, -1);
  EXPECT_EQ(leaf.RbcLim, 0);
}

TEST(FarquharModel, EqualRatesCountAsRubiscoLimited) {
  // Theta 1 makes J = min(I2, Jmax) = 80 exactly (sqrt(505^2 - 4 * 425 * 80)
  // = 345), so Wj = 200 * 80 / 1600 = 10 and Wc = 20 * 200 / (200 + 100 * 2)
  // = 10.
  PSparameters leaf;
  leaf.PPFD = 1000;
  leaf.Vcmax = 20;
  leaf.Jmax = 80;
  leaf.Theta = 1;
  leaf.Kmc = 100;
  leaf.Kmo = 200;
  leaf.Oi = 200;
  leaf.Gstar = 100;
  leaf.Ci = 200;
  leaf.Rd = 1;
  FarquharModel::calculation(leaf, console);
  EXPECT_EQ(leaf.RbcLim, 1);
  EXPECT_EQ(leaf.A, 4);  // (1 - 100 / 200) * 10 - 1

  leaf.Vcmax = 20.000001;  // now Wc > Wj
  FarquharModel::calculation(leaf, console);
  EXPECT_EQ(leaf.RbcLim, 0);
  EXPECT_EQ(leaf.A, 4);
}

TEST(FarquharModel, CheckNeedsPositiveParametersAndNonNegativeLight) {
  struct Case {
    double PSparameters::*field;
    double value;
    bool ok;
  };
  const Case cases[] = {
      {&PSparameters::PPFD, 0, true},      {&PSparameters::PPFD, -1, false},  {&PSparameters::Vcmax, 0, false},
      {&PSparameters::Jmax, 0, false},     {&PSparameters::Ci, 0, false},     {&PSparameters::Ci, -5, false},
      {&PSparameters::Oi, 0, false},       {&PSparameters::Kmo, 0, false},    {&PSparameters::Kmc, 0, false},
      {&PSparameters::Gstar, 0, false},    {&PSparameters::Theta, 0, false},  {&PSparameters::Theta, NAN, false},
      {&PSparameters::PPFD, NAN, false},   {&PSparameters::Rd, -3, true},     {&PSparameters::Vcmax, 1e-300, true},
  };
  for (const Case& c : cases) {
    PSparameters leaf = workedLeaf(1000);
    leaf.*c.field = c.value;
    EXPECT_EQ(FarquharModel::check(leaf), c.ok) << c.value;
  }
}

TEST(FarquharModel, FailedCheckPrintsTheInputsAndComputesAnyway) {
  struct Case {
    double PSparameters::*field;
    double value;
    std::string block;
  };
  const Case cases[] = {
      {&PSparameters::Theta, 0,
       "FarquharModel input error!\nVcmax78.8\nJmax155.7\nCi270\nOi210\nGstar45\nTheta0\nKmo278\nKmc404\n"
       "PPFD1000\n"},
      {&PSparameters::Ci, 0,
       "FarquharModel input error!\nVcmax78.8\nJmax155.7\nCi0\nOi210\nGstar45\nTheta0.7\nKmo278\nKmc404\n"
       "PPFD1000\n"},
      {&PSparameters::PPFD, -1,
       "FarquharModel input error!\nVcmax78.8\nJmax155.7\nCi270\nOi210\nGstar45\nTheta0.7\nKmo278\nKmc404\n"
       "PPFD-1\n"},
  };
  for (const Case& c : cases) {
    PSparameters leaf = workedLeaf(1000);
    leaf.*c.field = c.value;
    leaf.A = 999;
    testing::internal::CaptureStdout();
    FarquharModel::calculation(leaf, console);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.block);
    EXPECT_NE(leaf.A, 999);
  }

  // A fresh record (PPFD -1) at low light: electron transport turns
  // negative and limits.
  PSparameters leaf = workedLeaf(-1);
  testing::internal::CaptureStdout();
  FarquharModel::calculation(leaf, console);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(leaf.RbcLim, 0);
  EXPECT_LT(leaf.A, -1);
}

TEST(FarquharModel, PassingCheckPrintsNothing) {
  PSparameters leaf = workedLeaf(1000);
  testing::internal::CaptureStdout();
  FarquharModel::calculation(leaf, console);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
