/*
 * Checks how the results of each facet and hour are sized, indexed and summed. Light is booked
 * into six series, absorbedFlux adds the six for one entry, and the two PPFD functions turn that
 * sum into a flux per area. Most comparisons are exact, so a changed order of additions or a
 * rearranged division fails here. Compact results hold the series of a single hour, so each hour
 * must be closed before the next is booked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/FacetResults.h"
#include "shared/HourRange.h"

TEST(FacetResults, EveryQuantityHasOneZeroEntryPerFacetAndHour) {
  struct Case { double start, end, interval; std::size_t hours; };
  // The start counts as a slot, and so does the end when a step lands on it: 6 to 18 by 0.5 gives
  // 12 / 0.5 + 1 = 25. By 5 the slots are 6, 11 and 16, and an end before the start gives none,
  // hence empty arrays.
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
  // The index is facet * hours + hour, so with 13 hours facet 1 starts at 13 and the last entry is
  // 3 * 13 + 12 = 51.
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
  // Doubles near 1e16 lie 2 apart, so each added 1 rounds away and the back's -1e16 leaves 0.
  // Adding the back before the ones would leave 2.
  r.directFront[0] = 1e16;
  r.diffuseFront[0] = 1;
  r.scatteredFront[0] = 1;
  r.directBack[0] = -1e16;
  EXPECT_EQ(r.absorbedFlux(0), 0.0);
  // directBack still holds -1e16 from above. Now 1 + 1 = 2 is formed first, a full step at 1e16,
  // so it survives the large terms.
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
  // Without a special case for zero area, 0.15 divided by 0 would give infinity.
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
    // The division rounds once after the scaled area is formed; the reciprocal form rounds once
    // more. Rewriting one as the other can change the last bit.
    EXPECT_EQ(r.leafModelPPFD(0, area), sum / (1e-4 * area));
    EXPECT_EQ(r.tablePPFD(0, area), sum * (1 / (1e-4 * area)));
    if (r.leafModelPPFD(0, area) != r.tablePPFD(0, area)) ++differing;
  }
  // Guards the test itself: if no area told the two forms apart, the checks above could not notice
  // one replacing the other.
  EXPECT_GT(differing, 0);
}

TEST(FacetResults, CompactResultsKeepTheSumOfEachHoursSeriesInEveryBit) {
  // The same bookings on full and on compact results, hour after hour: the
  // compact ones book one hour's series at a time and keep their sum.
  const std::size_t facets = 4, hours = 3;
  FacetResults full(facets, hours), compact(facets, hours, false);
  EXPECT_TRUE(full.keepsLightSeries());
  EXPECT_FALSE(compact.keepsLightSeries());
  EXPECT_EQ(compact.directFront.size(), facets);
  std::vector<double>* fullSeries[] = {&full.directFront, &full.directBack, &full.diffuseFront,
                                       &full.diffuseBack, &full.scatteredFront, &full.scatteredBack};
  std::vector<double>* compactSeries[] = {&compact.directFront, &compact.directBack, &compact.diffuseFront,
                                          &compact.diffuseBack, &compact.scatteredFront, &compact.scatteredBack};
  // Hours form the outer loop because the compact series have room for one hour only: all facets
  // are booked, then the hour is closed.
  for (std::size_t i = 0; i < hours; ++i) {
    for (std::size_t f = 0; f < facets; ++f) {
      // Both pointer lists name the series in the same order, so s picks the same quantity in
      // each; lightAt gives each layout's own slot.
      for (int s = 0; s < 6; ++s) {
        // Values whose sums round differently in another order.
        const double v = 0.1 * (s + 1) + 1e-17 * static_cast<double>(f * 7 + i) + (s == 3 ? 1e15 : 0);
        (*fullSeries[s])[full.lightAt(f, i)] += v;
        (*compactSeries[s])[compact.lightAt(f, i)] += v;
      }
    }
    full.closeHour(i);
    compact.closeHour(i);
    // Closing must clear the compact series, or the next hour's += would add to this hour's light.
    for (std::vector<double>* q : compactSeries) EXPECT_EQ(*q, std::vector<double>(facets, 0.0)) << "hour " << i;
  }
  for (std::size_t f = 0; f < facets; ++f) {
    for (std::size_t i = 0; i < hours; ++i) {
      // One index serves both: the sums keep an entry per facet and hour even where the light
      // series do not.
      const std::size_t k = full.at(f, i);
      EXPECT_EQ(compact.absorbedFlux(k), full.absorbedFlux(k)) << f << ", " << i;
      EXPECT_EQ(compact.tablePPFD(k, 3.3), full.tablePPFD(k, 3.3));
    }
  }
}
