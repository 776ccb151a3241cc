/*
 * Pins how a PSparameters gets its values: from the default constructor, from the constructor
 * taking a number, or from prepare, which fills it from InputParameters for one evaluation.
 * prepare looks the capacities up by leaf number or by day, reduces them with depth if asked, and
 * leaves earlier results in place. The expected numbers depend on the tables and constants in
 * c3Parameters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physiology/PSparameters.h"
#include "tests/physiology/C3Leaf.h"

TEST(PSparameters, FreshRecordIsZeroWithPPFDMinusOne) {
  const PSparameters leaf;
  EXPECT_EQ(leaf.PPFD, -1);
  EXPECT_EQ(leaf.A, 0);
  EXPECT_EQ(leaf.Isat, 0);
  EXPECT_EQ(leaf.RbcLim, 0);
  EXPECT_EQ(leaf.gs, 0);
  EXPECT_EQ(leaf.Vcmax, 0);
}

TEST(PSparameters, DefaultLeafIsATypicalC3LeafAt25C) {
  const PSparameters leaf(1);
  EXPECT_EQ(leaf.PPFD, 1000);
  EXPECT_EQ(leaf.Tleaf, 25);
  EXPECT_EQ(leaf.Vcmax, 78.8);
  EXPECT_EQ(leaf.Vcmax0, 78.8);
  EXPECT_EQ(leaf.Jmax, 155.7);
  EXPECT_EQ(leaf.Jmax0, 155.7);
  EXPECT_EQ(leaf.Kmo, 278);
  EXPECT_EQ(leaf.Kmc, 404);
  EXPECT_EQ(leaf.Theta, 0.7);
  EXPECT_EQ(leaf.Gstar, 45);
  EXPECT_EQ(leaf.g0, 20);
  EXPECT_EQ(leaf.g1, 11.35);
  EXPECT_EQ(leaf.Ci, 270);
  EXPECT_EQ(leaf.Oi, 210);
  EXPECT_EQ(leaf.Rd, 1);

  // 2 selects a record without capacities, whose PPFD is 0 rather than the -1 of a
  // default-constructed one.
  const PSparameters other(2);
  EXPECT_EQ(other.PPFD, 0);
  EXPECT_EQ(other.Vcmax, 0);
}

// Leaf numbers count from 1 and week indices from 0, so leaf 3 and day 200 both reach the third
// entries, 100 and 180. With the day switch on, the leaf number is not used.
TEST(PSparameters, CapacitiesComeFromLeafNumberOrDayWithOptionalDepthProfile) {
  struct Case {
    int leafID;
    double depth;
    int useKn, useN;
    int DOY;
    double Vcmax, Jmax;
  };
  // About 0.3679, so the third entries fall to a Vcmax of 36.79 and a Jmax of 66.22.
  const double e1 = std::exp(-1.0);  // Kn 0.5 x depth 2
  const Case cases[] = {
      {0, 0, 0, 0, 200, 80, 120},            // no leaf number: fixed capacities
      {-3, 0, 0, 0, 200, 80, 120},
      {1, 0, 0, 0, 200, 78.8, 155.7},        // first entries
      {3, 0, 0, 0, 200, 100, 180},
      {2, 2, 1, 0, 200, 90, 170},            // depth profile needs the day switch
      {0, 0, 0, 1, 200, 100, 180},           // (200 - 180) / 7 = 2, whatever the leaf
      {1, 0, 0, 1, 186, 78.8, 155.7},        // 6 / 7 = 0
      {1, 0, 0, 1, 187, 90, 170},            // 7 / 7 = 1
      {1, 0, 0, 1, 175, 78.8, 155.7},        // -5 / 7 truncates toward zero
      {1, 2, 0, 1, 200, 100, 180},           // depth read only with the Kn switch
      {1, 2, 1, 1, 200, 100 * e1, 180 * e1},
      {1, 2, 5, 7, 200, 100 * e1, 180 * e1}, // any non-zero value is on
  };
  for (const Case& c : cases) {
    InputParameters p = c3Parameters();
    p.DOY = c.DOY;
    PSparameters leaf;
    leaf.prepare(p, c.leafID, c.depth, 500, c.useKn, c.useN);
    SCOPED_TRACE(testing::Message() << "leaf " << c.leafID << " DOY " << c.DOY << " Kn " << c.useKn << " N "
                                    << c.useN);
    EXPECT_DOUBLE_EQ(leaf.Vcmax, c.Vcmax);
    EXPECT_DOUBLE_EQ(leaf.Jmax, c.Jmax);
    // The reference values must carry the depth reduction too: ThermalModel scales from Vcmax0 and
    // Jmax0, and unreduced ones would undo the profile.
    EXPECT_EQ(leaf.Vcmax0, leaf.Vcmax);
    EXPECT_EQ(leaf.Jmax0, leaf.Jmax);
  }
}

TEST(PSparameters, PrepareStartsEveryEvaluationAfreshButKeepsTheLastResults) {
  PSparameters leaf;
  // A, Isat and RbcLim must survive prepare; the gs, Ci and Tleaf set below are deliberately
  // unlike the values it must write over them.
  leaf.A = 12.5;
  leaf.Isat = 400;
  leaf.RbcLim = 1;
  leaf.gs = 123;
  leaf.Ci = 99;
  leaf.Tleaf = 40;
  leaf.prepare(c3Parameters(), 1, 0, 750, 0, 0);

  EXPECT_EQ(leaf.Tleaf, 25);
  EXPECT_EQ(leaf.PPFD, 750);
  EXPECT_EQ(leaf.Kmc, 404);
  EXPECT_EQ(leaf.Kmo, 278);
  EXPECT_EQ(leaf.Theta, 0.7);
  EXPECT_EQ(leaf.Gstar, 45);
  EXPECT_EQ(leaf.Rd0, 1);
  EXPECT_EQ(leaf.Rd, 1);
  // 0.7 of the parameters' Ca of 370, which is 259; the old 99 must not leak into the new
  // evaluation.
  EXPECT_EQ(leaf.Ci, 0.7 * 370);
  EXPECT_EQ(leaf.Oi, 210);
  EXPECT_EQ(leaf.g0, 20);
  EXPECT_EQ(leaf.g1, 11.35);
  EXPECT_EQ(leaf.gs, 500);
  EXPECT_EQ(leaf.A, 12.5);
  EXPECT_EQ(leaf.Isat, 400);
  EXPECT_EQ(leaf.RbcLim, 1);
}
