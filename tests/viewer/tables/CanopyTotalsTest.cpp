/*
 * Checks the hourly sums over a canopy and their daily integrals against values worked out by
 * hand. A facet table and a ground box go into canopyTotals, its rows go on to dailyIntegrals, and
 * the writers turn both results into tab-separated text. Some tests change the data between these
 * steps, to reach a single hour, uneven hours or a canopy without leaves. Light counts on every
 * facet, while assimilation, limited areas and leaf temperature count on leaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/tables/CanopyTotals.h"

using namespace viewer;

namespace {

const GroundBox kBox{0, 10, 0, 10};  // 0.01 m2 of ground

FacetTable threeFacets() { return readFacetTable(viewertest::dataFile(viewertest::kThreeFacets)); }

}  // namespace

// Sums by hand from the table (areas 2, 4 and 1 cm2; facet 3 is no leaf):
//   10 h: light (500·2 + 100·4 + 300·1)·1e-4 / 0.01 = 17; A (10·2 + 2·4)·1e-2 = 0.28;
//         Rubisco 2 cm2, light-limited 4 cm2; Tleaf (25·2 + 22·4) / 6 = 23
//   12 h: light (1000·2 + 200·4 + 600·1)·1e-2 = 34; A (20·2 + 5·4)·1e-2 = 0.6;
//         Rubisco 6 cm2, light-limited 0; Tleaf (30·2 + 27·4) / 6 = 28
TEST(CanopyTotals, HourlySumsOfTheHandMadeTable) {
  const std::vector<HourTotals> t = canopyTotals(threeFacets(), kBox);
  // Stops the test here when an hour is missing, because the lines below index both rows.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].label, "10");
  EXPECT_NEAR(t[0].absorbedPPFD, 17, 1e-12);
  EXPECT_NEAR(t[0].netAssimilation, 0.28, 1e-12);
  // Areas are in m2, so 2 cm2 is 2e-4; the tolerance is smaller than for the other sums to suit
  // such small values.
  EXPECT_NEAR(t[0].rubiscoLimitedArea, 2e-4, 1e-16);
  EXPECT_NEAR(t[0].lightLimitedArea, 4e-4, 1e-16);
  EXPECT_NEAR(t[0].meanTleaf, 23, 1e-12);
  EXPECT_NEAR(t[1].absorbedPPFD, 34, 1e-12);
  EXPECT_NEAR(t[1].netAssimilation, 0.6, 1e-12);
  EXPECT_NEAR(t[1].rubiscoLimitedArea, 6e-4, 1e-16);
  // Compared exactly: no leaf is light-limited at 12 h, so nothing is added to the zero.
  EXPECT_EQ(t[1].lightLimitedArea, 0);
  EXPECT_NEAR(t[1].meanTleaf, 28, 1e-12);
}

// Trapezoid over 10..12 h: light 0.5·(17 + 34)·7200 s·1e-6 = 0.1836 mol m-2;
// A 0.5·(0.28 + 0.6)·7200·1e-6 = 0.003168 mol m-2.
TEST(CanopyTotals, DailyIntegralsByTheTrapezoidRule) {
  const DailyIntegrals d = dailyIntegrals(canopyTotals(threeFacets(), kBox));
  ASSERT_TRUE(d.defined);
  EXPECT_NEAR(d.absorbedPhotons, 0.1836, 1e-12);
  EXPECT_NEAR(d.netAssimilation, 0.003168, 1e-14);
}

TEST(CanopyTotals, UnevenHourStepsWeighTheirOwnSpan) {
  std::vector<HourTotals> t(3);
  t[0].hour = 6;
  t[1].hour = 7;
  t[2].hour = 10;
  t[1].absorbedPPFD = 100;  // 0.5·100·1 h + 0.5·100·3 h = 200 umol m-2 s-1 h
  EXPECT_NEAR(dailyIntegrals(t).absorbedPhotons, 200 * 3600 * 1e-6, 1e-12);
}

TEST(CanopyTotals, SingleHourHasNoDailyIntegralAndWritesNA) {
  std::vector<HourTotals> t = canopyTotals(threeFacets(), kBox);
  // Leaves the row of 10 h alone, and a trapezoid needs two hours to span.
  t.pop_back();
  const DailyIntegrals d = dailyIntegrals(t);
  EXPECT_FALSE(d.defined);
  std::ostringstream out;
  // The row is still written: first and last hour are both 10, the rule is "none", and the
  // undefined integrals appear as NA, not as 0.
  writeDailyIntegrals(out, t, d);
  EXPECT_EQ(out.str(), "first_hour\tlast_hour\trule\tabsorbed_photons_mol_m-2_d-1\tnet_A_mol_m-2_d-1\n"
                       "10\t10\tnone\tNA\tNA\n");
}

TEST(CanopyTotals, WrittenTables) {
  const std::vector<HourTotals> t = canopyTotals(threeFacets(), kBox);
  std::ostringstream hourly, daily;
  hourly << std::fixed;  // the caller's format does not leak in
  writeHourTotals(hourly, t);
  writeDailyIntegrals(daily, t, dailyIntegrals(t));
  EXPECT_EQ(hourly.str(),
            "hour\tabsorbed_PPFD_umol_m-2_s-1\tnet_A_umol_m-2_s-1\tRubisco_limited_leaf_area_m2\t"
            "light_limited_leaf_area_m2\tmean_Tleaf_C\n"
            "10\t17\t0.28\t0.0002\t0.0004\t23\n"
            "12\t34\t0.6\t0.0006\t0\t28\n");
  EXPECT_EQ(daily.str(), "first_hour\tlast_hour\trule\tabsorbed_photons_mol_m-2_d-1\tnet_A_mol_m-2_d-1\n"
                         "10\t12\ttrapezoid\t0.1836\t0.003168\n");
}

TEST(CanopyTotals, NoLeavesMeansNoMeanLeafTemperature) {
  FacetTable table = threeFacets();
  // Leaf number 0 marks a facet that is no leaf, so the canopy keeps its facets and its light but
  // has no leaf area to average over.
  for (FacetRecord& f : table.facets) f.leafID = 0;
  const std::vector<HourTotals> t = canopyTotals(table, kBox);
  EXPECT_TRUE(std::isnan(t[0].meanTleaf));
  EXPECT_EQ(t[0].netAssimilation, 0);
  EXPECT_NEAR(t[0].absorbedPPFD, 17, 1e-12);  // light still counts
  std::ostringstream out;
  writeHourTotals(out, t);
  // The line breaks at both ends make this match a whole line, with the NaN mean written as NA.
  EXPECT_NE(out.str().find("\n10\t17\t0\t0\t0\tNA\n"), std::string::npos);
}
