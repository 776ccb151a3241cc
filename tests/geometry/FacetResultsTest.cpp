#include <gtest/gtest.h>

#include <vector>

#include "geometry/FacetResults.h"
#include "shared/HourRange.h"

TEST(FacetResults, EveryQuantityHasOneZeroEntryPerFacetAndHour) {
  struct Case { double start, end, interval; std::size_t hours; };
  const Case cases[] = {{6, 18, 0.5, 25}, {6, 18, 5, 3}, {12, 12, 1, 1}, {18, 6, 1, 0}};
  for (const Case& c : cases) {
    const std::size_t hours = static_cast<std::size_t>(hourSlots(c.start, c.end, c.interval));
    EXPECT_EQ(hours, c.hours) << c.start << ".." << c.end << " by " << c.interval;
    const FacetResults r(3, hours);
    for (const std::vector<double>* q : {&r.directFront, &r.directBack, &r.diffuseFront, &r.diffuseBack,
                                         &r.scatteredFront, &r.scatteredBack, &r.Tleaf, &r.gs, &r.Ci, &r.Isat,
                                         &r.A}) {
      EXPECT_EQ(*q, std::vector<double>(3 * c.hours, 0.0));
    }
    EXPECT_EQ(r.RbcLim, std::vector<int>(3 * c.hours, 0));
  }
}

TEST(FacetResults, EachFacetKeepsItsHoursSideBySide) {
  const FacetResults r(4, 13);
  EXPECT_EQ(r.at(0, 0), 0u);
  EXPECT_EQ(r.at(0, 12), 12u);
  EXPECT_EQ(r.at(1, 0), 13u);
  EXPECT_EQ(r.at(3, 12), 4u * 13u - 1u);
}

TEST(FacetResults, AbsorbedFluxAddsFrontsBeforeBacks) {
  // 1e16 + 1 + 1 loses both ones when the large value comes first, and
  // keeps them when it comes last: the order of the six terms is part of
  // the results.
  FacetResults r(1, 1);
  r.directFront[0] = 1e16;
  r.diffuseFront[0] = 1;
  r.scatteredFront[0] = 1;
  r.directBack[0] = -1e16;
  EXPECT_EQ(r.absorbedFlux(0), 0.0);
  r.directFront[0] = 1;
  r.diffuseFront[0] = 1;
  r.scatteredFront[0] = 1e16;
  EXPECT_EQ(r.absorbedFlux(0), 2.0);
}

TEST(FacetResults, PPFDOverTheAreaInSquareMetresAndZeroWithoutArea) {
  FacetResults r(1, 1);
  r.directFront[0] = 0.1;    // umol s-1
  r.scatteredBack[0] = 0.05;
  EXPECT_DOUBLE_EQ(r.leafModelPPFD(0, 2.0), 750.0);  // 0.15 / 2e-4 m2
  EXPECT_DOUBLE_EQ(r.tablePPFD(0, 2.0), 750.0);
  EXPECT_EQ(r.leafModelPPFD(0, 0.0), 0.0);
  EXPECT_EQ(r.tablePPFD(0, 0.0), 0.0);
}

TEST(FacetResults, LeafModelDividesAndTheTableMultipliesByTheReciprocal) {
  // Both roundings are kept; some areas tell them apart.
  FacetResults r(1, 1);
  int differing = 0;
  for (int k = 1; k <= 200; ++k) {
    r.directFront[0] = 0.001 * k;
    const double area = 0.37 * k;
    const double sum = r.absorbedFlux(0);
    EXPECT_EQ(r.leafModelPPFD(0, area), sum / (1e-4 * area));
    EXPECT_EQ(r.tablePPFD(0, area), sum * (1 / (1e-4 * area)));
    if (r.leafModelPPFD(0, area) != r.tablePPFD(0, area)) ++differing;
  }
  EXPECT_GT(differing, 0);
}
