#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physiology/EnergyBalance.h"
#include "physiology/LeafPS.h"
#include "tests/physiology/C3Leaf.h"

namespace {

// Hours 10, 11 and 12.
constexpr double kStart = 10, kEnd = 12, kInterval = 1;

// A horizontal facet of 100 cm2 (0.01 m2).
Triangle* facet(int leafID) {
  return new Triangle(Point3D(0, 0, 0), Point3D(20, 0, 0), Point3D(0, 10, 0), leafID, 0, 0, 0, 0.05, 0.1, 0,
                      kStart, kEnd, kInterval);
}

// Books PPFD (umol m-2 s-1) on the 100 cm2 facet at hour i, spread over
// front and back series to exercise the whole sum.
void light(Triangle* t, int i, double PPFD) {
  const double flux = PPFD * 0.01;  // umol s-1
  t->directFront[i] = 0.4 * flux;
  t->scatteredFront[i] = 0.3 * flux;
  t->diffuseBack[i] = 0.3 * flux;
}

struct Switches {
  int energyBalance, thermal, stomata;
};

// Runs the model on one leaf facet (PPFD 1000, 600, then dark) at Tair 35.
Triangle run(Grid& grid, InputParameters& p, Switches s, int useWeatherDatafile = 0,
             Climate climate = Climate()) {
  Triangle* t = facet(1);
  light(t, 0, 1000);
  light(t, 1, 600);
  grid.add_triangle(t);
  LeafPS::run_FarquharModel(&grid, kStart, kEnd, kInterval, p, climate, useWeatherDatafile, 0, s.energyBalance,
                            s.thermal, s.stomata, 0);
  return *t;
}

InputParameters warmDay() {
  InputParameters p = c3Parameters();
  p.Tair = 35;
  return p;
}

}  // namespace

TEST(LeafPS, ResultsFollowTheSwitches) {
  Grid plainGrid(1e-4);
  InputParameters p = warmDay();
  const Triangle plain = run(plainGrid, p, {0, 0, 0});

  const Switches withoutBalance[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}};
  for (const Switches& s : withoutBalance) {
    Grid grid(1e-4);
    const Triangle t = run(grid, p, s);
    SCOPED_TRACE(testing::Message() << "thermal " << s.thermal << " stomata " << s.stomata);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(t.Tleaf[i], 35);
      if (s.stomata == 0) {
        EXPECT_EQ(t.gs[i], 500);
        EXPECT_EQ(t.Ci[i], 0.7 * 370);
      } else {
        // gs from the A the previous hour left, Ci from that A and gs.
        const double previousA = i == 0 ? 0 : t.A[i - 1];
        EXPECT_NE(t.gs[i], 500);
        EXPECT_NEAR(t.Ci[i], 370 - 1600 * previousA / t.gs[i], 1e-9);
      }
      if (s.thermal == 0 && s.stomata == 0) {
        EXPECT_EQ(t.A[i], plain.A[i]);
      }
    }
    // In the dark A = -Rd: the parameter file's Rd0, or Rd0 adjusted to 35 C.
    EXPECT_NEAR(t.A[2], s.thermal == 1 ? -1.84552398 : -1, 1e-8);
    if (s.thermal == 1) {
      EXPECT_NE(t.Isat[0], plain.Isat[0]);
    }
  }

  const Switches withBalance[] = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
  for (const Switches& s : withBalance) {
    Grid grid(1e-4);
    const Triangle t = run(grid, p, s);
    SCOPED_TRACE(testing::Message() << "balance, thermal " << s.thermal << " stomata " << s.stomata);
    for (int i = 0; i < 3; i++) {
      EXPECT_NE(t.Tleaf[i], 35);
      EXPECT_NE(t.gs[i], 500);
      EXPECT_NE(t.Ci[i], 0.7 * 370);
      // The stored temperature is the balance of the stored conductance:
      // the loop ends with the energy balance.
      PSparameters leaf;
      leaf.PPFD = i == 0 ? 1000 : i == 1 ? 600 : 0;
      leaf.gs = t.gs[i];
      EnergyBalance model;
      EXPECT_NEAR(t.Tleaf[i], model.calculateLeafT_withWindSpeed(leaf, p).Tleaf, 1e-9);
    }
  }
}

TEST(LeafPS, OnlyOneCountsAsOnForTheModelSwitches) {
  InputParameters p = warmDay();
  const Switches pairs[][2] = {
      {{0, 2, 0}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}}, {{-1, 7, 3}, {0, 0, 0}}};
  for (const auto& pair : pairs) {
    Grid a(1e-4), b(1e-4);
    const Triangle ta = run(a, p, pair[0]);
    const Triangle tb = run(b, p, pair[1]);
    EXPECT_EQ(ta.A, tb.A);
    EXPECT_EQ(ta.gs, tb.gs);
    EXPECT_EQ(ta.Ci, tb.Ci);
    EXPECT_EQ(ta.Tleaf, tb.Tleaf);
    EXPECT_EQ(ta.Isat, tb.Isat);
    EXPECT_EQ(ta.RbcLim, tb.RbcLim);
  }
}

TEST(LeafPS, NonLeafFacetsKeepZerosAndDarkLeavesRespire) {
  Grid grid(1e-4);
  Triangle* stem = facet(0);
  Triangle* other = facet(-1);
  Triangle* dark = facet(2);
  for (Triangle* t : {stem, other}) {
    for (int i = 0; i < 3; i++) light(t, i, 1000);
  }
  light(dark, 1, 800);  // lit at hour 11 only
  grid.add_triangle(stem);
  grid.add_triangle(other);
  grid.add_triangle(dark);
  InputParameters p = c3Parameters();
  Climate climate;
  LeafPS::run_FarquharModel(&grid, kStart, kEnd, kInterval, p, climate, 0, 0, 0, 0, 0, 0);

  for (const Triangle* t : {stem, other}) {
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(t->A[i], 0);
      EXPECT_EQ(t->gs[i], 0);
      EXPECT_EQ(t->Ci[i], 0);
      EXPECT_EQ(t->Tleaf[i], 0);
      EXPECT_EQ(t->Isat[i], 0);
      EXPECT_EQ(t->RbcLim[i], 0);
    }
  }
  for (int i : {0, 2}) {
    EXPECT_EQ(dark->A[i], -1);  // -Rd
    EXPECT_EQ(dark->RbcLim[i], 0);
  }
  EXPECT_GT(dark->A[1], 0);
}

TEST(LeafPS, WeatherFileAirTemperatureDrivesEachHour) {
  Climate climate;
  climate.airTemperature = {20, 25, 30};
  {
    Grid grid(1e-4);
    InputParameters p = warmDay();
    const Triangle t = run(grid, p, {0, 0, 0}, 1, climate);
    EXPECT_EQ(t.Tleaf, (std::vector<double>{20, 25, 30}));
    EXPECT_EQ(p.Tair, 30);  // the caller's record keeps the last hour
  }
  for (int useWeatherDatafile : {0, 2}) {
    Grid grid(1e-4);
    InputParameters p = warmDay();
    const Triangle t = run(grid, p, {0, 0, 0}, useWeatherDatafile, climate);
    EXPECT_EQ(t.Tleaf, (std::vector<double>{35, 35, 35}));
    EXPECT_EQ(p.Tair, 35);
  }
}

TEST(LeafPS, ResultsCarryFromOneEvaluationToTheNext) {
  // The record starts at A = 0, so the very first stomatal step gives the
  // residual conductance and Ci = Ca; the first hour of the second facet
  // reads the A of the first facet's last hour.
  Grid grid(1e-4);
  Triangle* first = facet(1);
  Triangle* second = facet(2);
  for (int i = 0; i < 3; i++) {
    light(first, i, 1200);
    light(second, i, 300);
  }
  grid.add_triangle(first);
  grid.add_triangle(second);
  InputParameters p = c3Parameters();
  Climate climate;
  LeafPS::run_FarquharModel(&grid, kStart, kEnd, kInterval, p, climate, 0, 0, 0, 0, 1, 0);

  EXPECT_NEAR(first->gs[0], 20, 1e-9);
  EXPECT_EQ(first->Ci[0], 370);
  EXPECT_NEAR(second->Ci[0], 370 - 1600 * first->A[2] / second->gs[0], 1e-9);
}

TEST(LeafPS, SingleHourRunEvaluatesIndexZeroOnly) {
  Grid grid(1e-4);
  Triangle* t = new Triangle(Point3D(0, 0, 0), Point3D(20, 0, 0), Point3D(0, 10, 0), 1, 0, 0, 0, 0, 0, 0, 12,
                             12, 1);
  t->directFront[0] = 10;
  grid.add_triangle(t);
  InputParameters p = c3Parameters();
  Climate climate;
  LeafPS::run_FarquharModel(&grid, 12, 12, 1, p, climate, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(t->A.size(), 1u);
  EXPECT_GT(t->A[0], 0);
  EXPECT_EQ(t->gs[0], 500);
}

TEST(LeafPS, ListEntriesCheckNamesTheMissingPosition) {
  struct Case {
    std::vector<int> leafIDs;
    std::size_t vcmaxCount, jmaxCount;
    int useN;
    int DOY, DOY_interval;
    std::string error;  // empty: the check passes
  };
  const Case cases[] = {
      {{1, 3, 0}, 3, 3, 0, 200, 7, ""},
      {{1, 7}, 5, 5, 0, 200, 7, "leaf number 7 has no entry in VcmaxList (it holds 5 values)"},
      {{3}, 5, 2, 0, 200, 7, "leaf number 3 has no entry in JmaxList (it holds 2 values)"},
      {{2}, 1, 3, 0, 200, 7, "leaf number 2 has no entry in VcmaxList (it holds 1 value)"},
      {{0, -2}, 0, 0, 0, 200, 7, ""},  // non-leaf facets read no list
      {{0, -2}, 0, 0, 1, 200, 0, ""},
      {{5}, 3, 3, 1, 200, 7, ""},      // day mode ignores the leaf number
      {{1}, 3, 3, 1, 200, 0, "DOY_interval is 0: the day lists cannot be indexed"},
      {{1}, 5, 2, 1, 200, 7,
       "day index 2 (DOY 200, DOY_start 180, DOY_interval 7) has no entry in JmaxList (it holds 2 values)"},
      {{1}, 3, 3, 1, 175, 7, ""},      // -5 / 7 truncates to 0
      {{1}, 3, 3, 1, 173, 7,
       "day index -1 (DOY 173, DOY_start 180, DOY_interval 7) has no entry in VcmaxList (it holds 3 values)"},
      {{1}, 3, 2, 1, 166, -7,  // -14 / -7 = 2
       "day index 2 (DOY 166, DOY_start 180, DOY_interval -7) has no entry in JmaxList (it holds 2 values)"},
  };
  for (const Case& c : cases) {
    InputParameters p = c3Parameters();
    p.VcmaxList.assign(c.vcmaxCount, 90);
    p.JmaxList.assign(c.jmaxCount, 150);
    p.DOY = c.DOY;
    p.DOY_interval = c.DOY_interval;
    Grid grid(1e-4);
    for (int id : c.leafIDs) grid.add_triangle(facet(id));
    std::string error = "untouched";
    const bool ok = LeafPS::check_list_entries(grid.get_triangles(), p, c.useN, error);
    EXPECT_EQ(ok, c.error.empty()) << c.error;
    EXPECT_EQ(error, c.error.empty() ? "untouched" : c.error);
  }
}

TEST(LeafPS, LeafEntriesCheckCoversTheCurvesLeaf) {
  InputParameters p = c3Parameters();
  std::string error;
  EXPECT_TRUE(LeafPS::check_leaf_entries(1, p, 0, error));
  p.VcmaxList.clear();
  EXPECT_FALSE(LeafPS::check_leaf_entries(1, p, 0, error));
  EXPECT_EQ(error, "leaf number 1 has no entry in VcmaxList (it holds 0 values)");
  EXPECT_TRUE(LeafPS::check_leaf_entries(0, p, 0, error));

  p = c3Parameters();
  p.DOY = 2147483647;
  p.DOY_start = -10;
  EXPECT_FALSE(LeafPS::check_leaf_entries(1, p, 1, error));
  EXPECT_EQ(error, "DOY 2147483647 minus DOY_start -10 does not fit an int: the day lists cannot be indexed");
}

TEST(LeafPS, ZeroAreaFacetIsADarkLeaf) {
  Grid grid(1e-4);
  InputParameters p = warmDay();
  Triangle* flat = new Triangle(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(2, 0, 0), 1, 0, 0, 0, 0.05, 0.1, 0,
                                kStart, kEnd, kInterval);
  grid.add_triangle(flat);
  Climate climate;
  testing::internal::CaptureStdout();
  LeafPS::run_FarquharModel(&grid, kStart, kEnd, kInterval, p, climate, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no failed input check
  EXPECT_EQ(flat->A[0], -p.Rd0);
  EXPECT_EQ(flat->RbcLim[0], 0);
}
