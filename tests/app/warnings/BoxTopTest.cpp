// The box's empty top: a note when max_z stands more than the canopy's
// height above its highest facet, and a warning when an hour loses more
// than 0.05 % of its incident light to the tracing bound, naming the box
// top as the likely cause when it stands that high.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/warnings/BoxTop.h"
#include "tests/app/RunProgram.h"

namespace {

// A level leaf at height z, 1 cm across.
Triangle leafAt(double z) { return Triangle(Point3D(1, 1, z), Point3D(2, 1, z), Point3D(1, 2, z)); }

RunSettings boxOf(double minZ, double maxZ) {
  RunSettings s;
  s.Model = "canopy.txt";
  s.min_x = 0, s.max_x = 40, s.min_y = 0, s.max_y = 40, s.min_z = minZ, s.max_z = maxZ;
  s.startHour = 6, s.endHour = 18, s.intervalHour = 6;
  return s;
}

std::vector<Notice> told(const std::function<void(Log&)>& tell) {
  std::ostringstream out, err;
  Log log(out, err);
  tell(log);
  return log.notices();
}

HourBudget hourOf(double incident, double lostToTheBound) {
  HourBudget h;
  h.directIncident = incident;
  h.tracingBound = lostToTheBound;
  return h;
}

}  // namespace

TEST(BoxTop, ANoteWhenTheTopStandsMoreThanTheCanopysHeightAboveIt) {
  struct Case {
    const char* name;
    std::vector<double> leaves;  // the heights of level leaves
    double minZ, maxZ;
    const char* note;  // empty: none
  };
  const Case cases[] = {
      {"a top just above the canopy", {5, 47.5}, 0, 59.5, ""},
      {"a top as far above as the canopy is tall", {5, 47.5}, 0, 95, ""},
      {"a top far above",
       {5, 47.5},
       0,
       100,
       "the box top (max_z 100 cm, position 8) stands 52.5 cm above the canopy's highest facet (47.5 cm), more "
       "than the canopy's height (47.5 cm above min_z); "},
      {"the height is above the box's floor", {45, 47.5}, 40, 59.5, "stands 12 cm above the canopy's highest facet"},
      {"a canopy on the floor has no height", {0}, 0, 59.5, ""},
      {"a canopy sticking out above the box", {70}, 0, 59.5, ""},
      {"no facet", {}, 0, 500, ""},
  };
  for (const Case& c : cases) {
    std::vector<Triangle> facets;
    for (double z : c.leaves) facets.push_back(leafAt(z));
    const RunSettings s = boxOf(c.minZ, c.maxZ);
    const std::vector<Notice> notices = told([&](Log& log) { noteHighBoxTop(s, facets, log); });
    if (*c.note == '\0') {
      EXPECT_TRUE(notices.empty()) << c.name << ": " << notices.front().text;
      continue;
    }
    ASSERT_EQ(notices.size(), 1u) << c.name;
    EXPECT_EQ(notices[0].kind, Notice::Kind::Note) << c.name;
    EXPECT_EQ(notices[0].subject, "canopy.txt");
    EXPECT_NE(notices[0].text.find(c.note), std::string::npos) << c.name << ": " << notices[0].text;
  }
}

TEST(BoxTop, AWarningWhenAnHourLosesMoreThanTheShareToTheTracingBound) {
  struct Case {
    const char* name;
    double maxZ;
    std::vector<HourBudget> hours;  // 6, 12 and 18 h
    const char* warning;            // empty: none
  };
  const Case cases[] = {
      {"below the share", 500, {hourOf(1000, 0.5), hourOf(2000, 0.9), hourOf(1000, 0)}, ""},
      {"a night hour", 500, {hourOf(0, 0), hourOf(2000, 0), hourOf(0, 0)}, ""},
      // The direct light of an hour whose sun is down (150 at 18 h, below)
      // is lost to the bound for a cause SunDownLight tells.
      {"direct light while the sun is down", 500, {hourOf(1000, 0), hourOf(2000, 0), hourOf(150, 150)}, ""},
      {"the box top high above",
       500,
       {hourOf(1000, 0.6), hourOf(2000, 0.5), hourOf(100, 0.1)},
       "hour 18 lost 0.1 % of its incident light to the tracing bound (0.1 of 100 umol s-1; 2 of 3 hours above "
       "0.05 %, --budget gives each hour's tracing_bound): the likely cause is the box top, 452.5 cm above the "
       "canopy's highest facet: rays that cross the empty top nearly level wrap round the box's sides until the "
       "wrap limit ends them; a max_z (position 8) of 49 cm keeps that light"},
      {"the box top near the canopy",
       59.5,
       {hourOf(1000, 0), hourOf(2000, 4), hourOf(1000, 0)},
       "hour 12 lost 0.2 % of its incident light to the tracing bound (4 of 2000 umol s-1; 1 of 3 hours above "
       "0.05 %, --budget gives each hour's tracing_bound): the bound also ends light scattered beyond its bounce "
       "depth (leaves of Kr or Kt near 1)"},
  };
  const std::vector<Triangle> facets = {leafAt(5), leafAt(47.5)};
  for (const Case& c : cases) {
    const RunSettings s = boxOf(0, c.maxZ);
    TableFrame table;
    table.startHour = 6;
    table.intervalHour = 6;
    LightBudget budget;
    budget.hours = c.hours;
    // The sun is up at 6 and 12 h; at 18 h it is down when the hour's
    // direct light is all lost to the bound.
    Climate climate;
    const bool sunDownAt18 = c.hours[2].tracingBound == c.hours[2].directIncident && c.hours[2].directIncident > 0;
    climate.sunDirection = {Vector3D(0, 0.5, -0.8), Vector3D(0, 0, -1), Vector3D(0, -0.9, sunDownAt18 ? 0.1 : -0.2)};
    const std::vector<Notice> notices =
        told([&](Log& log) { warnTracingBoundLoss(s, facets, table, budget, climate, log); });
    if (*c.warning == '\0') {
      EXPECT_TRUE(notices.empty()) << c.name << ": " << notices.front().text;
      continue;
    }
    ASSERT_EQ(notices.size(), 1u) << c.name;
    EXPECT_EQ(notices[0].kind, Notice::Kind::Warning) << c.name;
    EXPECT_EQ(notices[0].text.rfind(c.warning, 0), 0u) << c.name << ": " << notices[0].text;
  }
}

// The small example's day under a box top of 500 cm, run again: light at
// low sun is lost to the tracing bound, and the run says why; under its own
// box (59.5 cm) it says nothing.
TEST(BoxTop, TheSmallExampleUnderAHighBoxTopSaysWhyItLosesLight) {
  const std::string ex = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";
  const std::string dir = freshFolder("box_top");
  for (const char* top : {"59.5", "500"}) {
    const ProgramRun run =
        runProgram({"200", "12", "0", "40", "0", "40", "0", top, "0.5", ex + "canopy.txt", dir + "table.txt", "0",
                    "0", "2", "1", "6", "18", "6", "1", ex + "parameters.txt", "0", "0", "0", "none", "1", "1",
                    "1", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    if (std::string(top) == "59.5") {
      EXPECT_EQ(warningLines(run.err), "") << run.err;
      continue;
    }
    EXPECT_NE(run.err.find("canopyps: note: " + ex + "canopy.txt: the box top (max_z 500 cm, position 8) stands "
                           "452.5 cm above the canopy's highest facet (47.5 cm)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("canopyps: warning: hour 6 lost 0.101 % of its incident light to the tracing bound"),
              std::string::npos)
        << run.err;
  }
}
