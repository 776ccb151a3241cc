/*
 * Runs the leaf model on a few hand-made facets and checks what it stores for each facet and hour,
 * then checks which parameter lists its entry checks accept. A model test builds facets, books
 * light into a FacetResults, calls LeafPS::run_FarquharModel with a set of switches and reads the
 * results back. The model carries its record from hour to hour and on into the next facet, so the
 * expected values depend on the order of evaluation. It can also write to the caller's parameters,
 * which is why the helper takes them by reference.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "physiology/EnergyBalance.h"
#include "physiology/LeafPS.h"
#include "tests/physiology/C3Leaf.h"

namespace {

// Hours 10, 11 and 12.
constexpr std::size_t kHours = 3;

// A horizontal facet of 100 cm2 (0.01 m2).
Triangle facet(int leafID) {
  // The legs are 20 and 10 long and meet at a right angle, so the area is 20 * 10 / 2 = 100.
  Triangle t(Point3D(0, 0, 0), Point3D(20, 0, 0), Point3D(0, 10, 0));
  t.leafID = leafID;
  t.Kt = 0.05;
  t.Kr = 0.1;
  return t;
}

// Books PPFD (umol m-2 s-1) on the 100 cm2 facet f at hour i, spread over
// front and back series to exercise the whole sum.
void light(FacetResults& r, std::size_t f, std::size_t i, double PPFD) {
  // The results hold flux per facet, not per m2. PPFD 1000 becomes 10 umol s-1, booked as 4, 3 and
  // 3; the shares must add up to 1 for the model to see the PPFD asked for.
  const double flux = PPFD * 0.01;  // umol s-1
  r.directFront[r.at(f, i)] = 0.4 * flux;
  r.scatteredFront[r.at(f, i)] = 0.3 * flux;
  r.diffuseBack[r.at(f, i)] = 0.3 * flux;
}

// The leaf results of facet f, hour by hour.
struct Series {
  std::vector<double> A, gs, Ci, Tleaf, Isat;
  std::vector<int> RbcLim;
};

// Copies one facet's hours out of the flat arrays through at(f, i), so that a test can compare
// whole series with ==.
Series seriesOf(const FacetResults& r, std::size_t f) {
  Series s;
  for (std::size_t i = 0; i < r.hours(); ++i) {
    const std::size_t k = r.at(f, i);
    s.A.push_back(r.A[k]);
    s.gs.push_back(r.gs[k]);
    s.Ci.push_back(r.Ci[k]);
    s.Tleaf.push_back(r.Tleaf[k]);
    s.Isat.push_back(r.Isat[k]);
    s.RbcLim.push_back(r.RbcLim[k]);
  }
  return s;
}

struct Switches {
  int energyBalance, thermal, stomata;
};

LeafModelSwitches on(const Switches& s) { return {0, 0, s.energyBalance, s.thermal, s.stomata}; }

// Runs the model on one leaf facet (PPFD 1000, 600, then dark).
Series run(InputParameters& p, Switches s, const std::vector<double>* airTemperature = nullptr) {
  // Hour index 2 gets no light and keeps the zeros of a new FacetResults, which makes it the dark
  // hour.
  const std::vector<Triangle> facets = {facet(1)};
  FacetResults r(1, kHours);
  light(r, 0, 0, 1000);
  light(r, 0, 1, 600);
  Log log;
  LeafPS::run_FarquharModel(facets, r, p, airTemperature, on(s), log);
  return seriesOf(r, 0);
}

InputParameters warmDay() {
  InputParameters p = c3Parameters();
  p.Tair = 35;
  return p;
}

}  // namespace

TEST(LeafPS, ResultsFollowTheSwitches) {
  InputParameters p = warmDay();
  // The baseline with all three switches off; the thermal and stomata cases below are compared
  // with it.
  const Series plain = run(p, {0, 0, 0});

  const Switches withoutBalance[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}};
  for (const Switches& s : withoutBalance) {
    const Series t = run(p, s);
    SCOPED_TRACE(testing::Message() << "thermal " << s.thermal << " stomata " << s.stomata);
    for (int i = 0; i < 3; i++) {
      // Without the energy balance the leaf takes the air temperature, 35 here, whatever the other
      // two switches say.
      EXPECT_EQ(t.Tleaf[i], 35);
      if (s.stomata == 0) {
        EXPECT_EQ(t.gs[i], 500);
        // With the stomata switch off Ci is a fixed share of the ambient CO2, 0.7 * 370 = 259, and
        // gs stays at its prepared 500.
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
    // The temperature adjustment must also reach Isat, not just the respiration seen in the dark
    // hour.
    if (s.thermal == 1) {
      EXPECT_NE(t.Isat[0], plain.Isat[0]);
    }
  }

  const Switches withBalance[] = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
  for (const Switches& s : withBalance) {
    const Series t = run(p, s);
    SCOPED_TRACE(testing::Message() << "balance, thermal " << s.thermal << " stomata " << s.stomata);
    for (int i = 0; i < 3; i++) {
      // The balance turns on the stomatal step by itself: gs and Ci leave their fixed values even
      // where the stomata switch is 0.
      EXPECT_NE(t.Tleaf[i], 35);
      EXPECT_NE(t.gs[i], 500);
      EXPECT_NE(t.Ci[i], 0.7 * 370);
      // The stored temperature is the balance of the stored conductance:
      // the loop ends with the energy balance.
      PSparameters leaf;
      // The same light that run() booked. The balance is recomputed from this PPFD and the stored
      // gs alone, so these numbers must change together with those in run().
      leaf.PPFD = i == 0 ? 1000 : i == 1 ? 600 : 0;
      leaf.gs = t.gs[i];
      EnergyBalance model;
      EXPECT_NEAR(t.Tleaf[i], model.calculateLeafT_withWindSpeed(leaf, p).Tleaf, 1e-9);
    }
  }
}

TEST(LeafPS, OnlyOneCountsAsOnForTheModelSwitches) {
  InputParameters p = warmDay();
  // Each pair sets a switch run with values other than 0 and 1 against the run with everything
  // off. The last pair covers a negative value as well.
  const Switches pairs[][2] = {
      {{0, 2, 0}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}, {{2, 0, 0}, {0, 0, 0}}, {{-1, 7, 3}, {0, 0, 0}}};
  for (const auto& pair : pairs) {
    const Series ta = run(p, pair[0]);
    const Series tb = run(p, pair[1]);
    // Exact equality is intended: both runs must take the same path, so no rounding difference is
    // allowed for.
    EXPECT_EQ(ta.A, tb.A);
    EXPECT_EQ(ta.gs, tb.gs);
    EXPECT_EQ(ta.Ci, tb.Ci);
    EXPECT_EQ(ta.Tleaf, tb.Tleaf);
    EXPECT_EQ(ta.Isat, tb.Isat);
    EXPECT_EQ(ta.RbcLim, tb.RbcLim);
  }
}

TEST(LeafPS, NonLeafFacetsKeepZerosAndDarkLeavesRespire) {
  const std::vector<Triangle> facets = {facet(0), facet(-1), facet(2)};
  FacetResults r(facets.size(), kHours);
  // Facets 0 and 1 carry leafID 0 and -1. They are lit on purpose, so their zeros show that they
  // were skipped and not that they were dark.
  for (std::size_t f : {0, 1}) {
    for (std::size_t i = 0; i < kHours; i++) light(r, f, i, 1000);
  }
  light(r, 2, 1, 800);  // lit at hour 11 only
  InputParameters p = c3Parameters();
  Log log;
  LeafPS::run_FarquharModel(facets, r, p, nullptr, LeafModelSwitches(), log);

  for (std::size_t f : {0, 1}) {
    const Series t = seriesOf(r, f);
    EXPECT_EQ(t.A, std::vector<double>(kHours, 0.0));
    EXPECT_EQ(t.gs, std::vector<double>(kHours, 0.0));
    EXPECT_EQ(t.Ci, std::vector<double>(kHours, 0.0));
    EXPECT_EQ(t.Tleaf, std::vector<double>(kHours, 0.0));
    EXPECT_EQ(t.Isat, std::vector<double>(kHours, 0.0));
    EXPECT_EQ(t.RbcLim, std::vector<int>(kHours, 0));
  }
  const Series dark = seriesOf(r, 2);
  for (int i : {0, 2}) {
    // Rd0 is 1 in the shared parameters and the thermal switch is off, so the value is exact.
    EXPECT_EQ(dark.A[i], -1);  // -Rd
    EXPECT_EQ(dark.RbcLim[i], 0);
  }
  EXPECT_GT(dark.A[1], 0);
}

TEST(LeafPS, WeatherFileAirTemperatureDrivesEachHour) {
  const std::vector<double> airTemperature = {20, 25, 30};
  {
    // warmDay sets Tair to 35, a value that is not in the hourly list, so a leaf still at 35 would
    // show that the list was ignored.
    InputParameters p = warmDay();
    const Series t = run(p, {0, 0, 0}, &airTemperature);
    EXPECT_EQ(t.Tleaf, (std::vector<double>{20, 25, 30}));
    EXPECT_EQ(p.Tair, 30);  // the caller's record keeps the last hour
  }
  InputParameters p = warmDay();
  const Series t = run(p, {0, 0, 0});
  EXPECT_EQ(t.Tleaf, (std::vector<double>{35, 35, 35}));
  EXPECT_EQ(p.Tair, 35);
}

TEST(LeafPS, ResultsCarryFromOneEvaluationToTheNext) {
  // The record starts at A = 0, so the very first stomatal step gives the
  // residual conductance and Ci = Ca; the first hour of the second facet
  // reads the A of the first facet's last hour.
  const std::vector<Triangle> facets = {facet(1), facet(2)};
  FacetResults r(facets.size(), kHours);
  // The two facets get very different light, so the A left by the first differs from what the
  // second reaches on its own.
  for (std::size_t i = 0; i < kHours; i++) {
    light(r, 0, i, 1200);
    light(r, 1, i, 300);
  }
  InputParameters p = c3Parameters();
  Log log;
  LeafPS::run_FarquharModel(facets, r, p, nullptr, on({0, 0, 1}), log);

  const Series first = seriesOf(r, 0), second = seriesOf(r, 1);
  // With A = 0 only g0 remains, which is 20 in the shared parameters. Ci is then 370 - 1600 * 0 /
  // 20 = 370.
  EXPECT_NEAR(first.gs[0], 20, 1e-9);
  EXPECT_EQ(first.Ci[0], 370);
  EXPECT_NEAR(second.Ci[0], 370 - 1600 * first.A[2] / second.gs[0], 1e-9);
}

TEST(LeafPS, SingleHourRunEvaluatesIndexZeroOnly) {
  const std::vector<Triangle> facets = {facet(1)};
  FacetResults r(1, 1);
  // 10 umol s-1 on 0.01 m2 is a PPFD of 1000.
  r.directFront[0] = 10;
  InputParameters p = c3Parameters();
  Log log;
  LeafPS::run_FarquharModel(facets, r, p, nullptr, LeafModelSwitches(), log);
  EXPECT_GT(r.A[0], 0);
  EXPECT_EQ(r.gs[0], 500);
}

TEST(LeafPS, ListEntriesCheckNamesTheMissingPosition) {
  struct Case {
    std::vector<int> leafIDs;
    std::size_t vcmaxCount, jmaxCount;
    int useN;
    int DOY, DOY_interval;
    std::string error;  // empty: the check passes
  };
  // With useN 0 the leaf number counts from 1, so leaf 3 is satisfied by three entries. With useN
  // 1 the index is (DOY - DOY_start) / DOY_interval, truncated and counted from 0: (200 - 180) / 7
  // gives 2, which needs three entries. When both lists are too short, VcmaxList is the one named.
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
    std::vector<Triangle> facets;
    for (int id : c.leafIDs) facets.push_back(facet(id));
    // The marker text shows that a passing check leaves the caller's string as it was.
    std::string error = "untouched";
    const bool ok = LeafPS::check_list_entries(facets, p, c.useN, error);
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
  // Leaf number 0 is not a leaf, so it passes although VcmaxList is empty at this point.
  EXPECT_TRUE(LeafPS::check_leaf_entries(0, p, 0, error));

  p = c3Parameters();
  // 2147483647 is the largest 32-bit int, so subtracting -10 would overflow. The check has to
  // report this instead of computing an index.
  p.DOY = 2147483647;
  p.DOY_start = -10;
  EXPECT_FALSE(LeafPS::check_leaf_entries(1, p, 1, error));
  EXPECT_EQ(error, "DOY 2147483647 minus DOY_start -10 does not fit an int: the day lists cannot be indexed");
}

TEST(LeafPS, ZeroAreaFacetIsADarkLeaf) {
  InputParameters p = warmDay();
  // The three corners lie on one line, so the area is 0 and flux over area would be 0 / 0. A NaN
  // PPFD would fail the Farquhar input check and print its report.
  Triangle flat(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(2, 0, 0));
  flat.leafID = 1;
  const std::vector<Triangle> facets = {flat};
  FacetResults r(1, kHours);
  std::ostringstream out;
  // Both streams of the log go to one buffer, so a line on either would break the expectation of
  // silence.
  Log log(out, out);
  LeafPS::run_FarquharModel(facets, r, p, nullptr, LeafModelSwitches(), log);
  EXPECT_EQ(out.str(), "");  // no failed input check
  EXPECT_EQ(r.A[0], -p.Rd0);
  EXPECT_EQ(r.RbcLim[0], 0);
}
