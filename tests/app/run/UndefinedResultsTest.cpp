/*
 * Checks the functions that look for NaN, infinity and out-of-range leaf parameters and describe
 * what they find in text, an empty string meaning that nothing was found. The facet tests fill a
 * FacetResults by hand, derive the table frame from the same settings and facets, and compare the
 * whole message. Several tests plant more than one bad value, so the expected text also fixes
 * which one is named first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/run/UndefinedResults.h"
#include "app/settings/CommandLine.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

RunSettings boxFromMinusOneToThree() {
  RunSettings s;
  s.min_x = s.min_y = -1;
  s.max_x = s.max_y = 3;
  s.startHour = 6;
  s.endHour = 10;
  s.intervalHour = 2;
  return s;
}

// A leaf of area 0.5 inside the box; the results have hours 6, 8 and 10.
Triangle leafInside(double x = 0.5) {
  Triangle t(Point3D(x, 0.5, 0.2), Point3D(x + 1, 0.5, 0.2), Point3D(x, 1.5, 0.2));
  t.leafID = 2;
  return t;
}
// Follows from the hours set above, (10 - 6) / 2 + 1 = 3, and must change with them.
constexpr std::size_t kHours = 3;

}  // namespace

TEST(UndefinedResults, NamesTheFirstUndefinedValueOfAWrittenFacet) {
  const RunSettings s = boxFromMinusOneToThree();
  const std::vector<Triangle> facets = {leafInside(2.5), leafInside(), leafInside()};
  FacetResults r(facets.size(), kHours);
  r.A[r.at(0, 0)] = kNan;  // facet 1 reaches x 3.5: not written, so not checked
  EXPECT_EQ(firstUndefinedFacetValue(facets, r, tableFrame(s, facets)), "");
  r.gs[r.at(2, 2)] = kInf;
  // A and gs are now both undefined at the same facet and hour, and the message must name gs.
  // Indices count from 0: facet 2 is printed as 3, and hour index 2 is 6 + 2 * 2 = 10.
  r.A[r.at(2, 2)] = kNan;
  EXPECT_EQ(firstUndefinedFacetValue(facets, r, tableFrame(s, facets)),
            "inf for gs of facet 3 (leaf 2, first vertex 0.5 0.5 0.2) at hour 10");
}

TEST(UndefinedResults, ChecksTheAbsorbedLightAsPrinted) {
  const RunSettings s = boxFromMinusOneToThree();
  const std::vector<Triangle> flat = {Triangle(Point3D(0, 0, 0), Point3D(1, 1, 0), Point3D(2, 2, 0))};
  // With a single facet, index 1 of the arrays is its second hour, 8.
  FacetResults r(1, kHours);
  r.directFront[1] = 5;  // cannot happen, but the PPFD of zero area is written as 0
  EXPECT_EQ(firstUndefinedFacetValue(flat, r, tableFrame(s, flat)), "");
  const std::vector<Triangle> bright = {leafInside()};
  r.directFront[1] = 1e308;  // umol s-1 on 0.5 cm2: beyond the range of a double
  EXPECT_EQ(firstUndefinedFacetValue(bright, r, tableFrame(s, bright)),
            "inf for PPFD of facet 1 (leaf 2, first vertex 0.5 0.5 0.2) at hour 8");
}

TEST(UndefinedResults, NamesTheFirstUndefinedCurveValue) {
  std::vector<double> values(150, 1.0);
  const double co2[3] = {100, 370, 550};
  EXPECT_EQ(firstUndefinedCurveValue(values, co2), "");
  values[149] = kNan;
  // The 150 values are 50 for each CO2 level, one level after the other. Index 51 = 1 * 50 + 1 is
  // the second point of the curve at 370, and it must be named ahead of index 149.
  values[51] = kInf;
  EXPECT_EQ(firstUndefinedCurveValue(values, co2), "inf for A at PPFD 41.8163 and CO2 370");
}

TEST(UndefinedResults, ListsLeafParametersThatMustBeAboveZero) {
  InputParameters p;
  p.Ca = 400;
  p.Oa = 210;
  p.Kmc0 = 404.9;
  p.Kmo0 = 278.4;
  p.Gstar = 42.75;
  p.Theta = 0.7;
  p.g0 = 0;
  p.VcmaxList = {60, 70, 70};
  p.JmaxList = {120, 0, -1};
  // Only the first bad entry of a list is named, so -1 stays out of the text. The zero g0 counts
  // only when the second argument is true.
  EXPECT_EQ(leafParametersOutOfRange(p, false), "a JmaxList entry 0 (each must be above 0)");
  EXPECT_EQ(leafParametersOutOfRange(p, true), "g0 0, a JmaxList entry 0 (each must be above 0)");
  p.JmaxList = {120};
  p.Ca = 0;
  p.Theta = -0.5;
  EXPECT_EQ(leafParametersOutOfRange(p, false), "Ca 0, Theta -0.5 (each must be above 0)");
  p.Ca = kNan;  // a NaN is not above 0 either
  p.Theta = 0.7;
  EXPECT_EQ(leafParametersOutOfRange(p, false), "Ca nan (each must be above 0)");
}
