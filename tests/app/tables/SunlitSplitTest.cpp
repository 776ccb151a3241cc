// A facet-hour split into its sunlit and shaded parts: the area by the
// share, the direct light to the sunlit part, the rest of the light and the
// net assimilation by area.

#include <gtest/gtest.h>

#include "app/tables/SunlitSplit.h"

TEST(SunlitSplit, SplitsTheFacetsLightAndCarbonByArea) {
  FacetResults results(1, 1);
  results.directFront[0] = 0.0425;  // a quarter sunlit
  results.diffuseFront[0] = 0.02;
  results.scatteredBack[0] = 0.02;
  results.A[0] = 10;
  // 2 cm2, front up, absorbing 0.85: unshaded it would take 0.17 umol s-1.
  Triangle facet(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0));
  facet.Kr = 0.1;
  facet.Kt = 0.05;
  TableFrame table;
  table.sun = {Vector3D(0, 0, -1)};
  table.directPPFD = {1000};
  const SunlitSplit split = sunlitSplit(facet, results, 0, table, 0);
  EXPECT_DOUBLE_EQ(split.share, 0.25);
  EXPECT_DOUBLE_EQ(split.sunlitArea, 0.5e-4);
  EXPECT_DOUBLE_EQ(split.shadedArea, 1.5e-4);
  EXPECT_DOUBLE_EQ(split.sunlitAbsorbed, 0.0425 + 0.25 * 0.04);
  EXPECT_DOUBLE_EQ(split.shadedAbsorbed, 0.75 * 0.04);
  EXPECT_DOUBLE_EQ(split.sunlitCarbon, 10 * 0.5e-4);
  EXPECT_DOUBLE_EQ(split.shadedCarbon, 10 * 1.5e-4);
}

TEST(SunlitSplit, AnHourTheFrameHasNoLightForIsShaded) {
  Triangle facet(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0));
  FacetResults results(1, 2);
  results.directFront[1] = 0.2;
  TableFrame table;  // a frame that was never given the climate's light
  EXPECT_EQ(sunlitShareAt(facet, results, 1, table, 1), 0);
}
