// The weather's direct light in hours when the model's sun is down: what it
// finds, against sums done by hand, and the warning a run gives for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/warnings/SunDownLight.h"
#include "tests/app/warnings/OneLeafDay.h"

namespace {

struct Hour {
  Vector3D sun;  // direction of travel; (0, 0, 0) below the horizon
  double direct, diffuse;
};

Climate climateOf(const std::vector<Hour>& hours) {
  Climate c;
  for (const Hour& h : hours) {
    c.sunDirection.push_back(h.sun);
    c.directPPFD.push_back(h.direct);
    c.diffusePPFD.push_back(h.diffuse);
  }
  return c;
}

const Vector3D kDown(0, 0, 0);
const Vector3D kUp(0.6, 0, -0.8);
// On the horizon: a direction, but none that goes down.
const Vector3D kLevel(1, 0, -0.0);

}  // namespace

TEST(SunDownLight, CountsTheDirectLightOfHoursWithoutADownwardSun) {
  RunSettings s;
  s.startHour = 4;
  s.intervalHour = 0.5;
  const struct {
    const char* name;
    std::vector<Hour> hours;   // from 4:00, every half hour
    std::vector<double> lost;  // the hours found
    double lostPpfd, incident, worstHour;
  } cases[] = {
      {"a clear morning", {{kDown, 0, 0}, {kUp, 300, 50}}, {}, 0, 350, 0},
      {"diffuse light before sunrise", {{kDown, 0, 30}, {kUp, 300, 50}}, {}, 0, 380, 0},
      {"direct light before sunrise", {{kDown, 126.4, 22.3}, {kUp, 300, 50}}, {4}, 126.4, 498.7, 4},
      {"the sun on the horizon", {{kUp, 300, 50}, {kLevel, 10, 5}}, {4.5}, 10, 365, 4.5},
      {"both ends of the day", {{kDown, 20, 5}, {kUp, 300, 50}, {kDown, 40, 5}}, {4, 5}, 60, 420, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SunDownLight r = sunDownLight(s, climateOf(c.hours));
    EXPECT_EQ(r.hours, c.lost);
    EXPECT_NEAR(r.lost, c.lostPpfd, 1e-9);
    EXPECT_NEAR(r.incident, c.incident, 1e-9);
    if (!c.lost.empty()) {
      EXPECT_EQ(r.worstHour, c.worstHour);
    }
  }
}

TEST(SunDownLight, ARunWithWeatherLightBeforeSunriseSaysWhatIsLost) {
  // Day 172 at 40 N with solar noon at 12 (kParameters): the model's sun
  // rises at 4.58. Every hour from 5 to 18 brings 1000 (200 diffuse).
  const struct {
    const char* name;
    std::string hourFour;  // the weather line of hour 4
    const char* told;      // nullptr: no warning
  } cases[] = {
      {"direct light at hour 4", "1 172 4 15 80 150 20\n",
       "weather.txt: direct light at hour 4 falls while the model's sun is below the horizon (day 172, latitude 40, "
       "solarTimeNoon 12): it reaches no facet and is lost as tracing_bound (130 of 150 umol/m2/s at hour 4; 0.92 % "
       "of the light of the run's hours); is the weather of another site or clock?"},
      {"diffuse light at hour 4", "1 172 4 15 80 20 20\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("sun_down_light");
    std::string weather = c.hourFour;
    for (int h = 5; h <= 18; ++h) weather += "1 172 " + std::to_string(h) + " 25 60 1000 200\n";
    writeFile(dir + "weather.txt", weather);
    const ProgramRun run = runOneLeafDay(dir, "4", "1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fileExists(dir + "table.txt"));
    // The one-leaf canopy under a 2 cm box top gets the box top's note too.
    const std::string warnings = warningLines(run.err);
    if (c.told == nullptr) {
      EXPECT_EQ(warnings, "") << run.err;
    } else {
      EXPECT_EQ(warnings.rfind("canopyps: warning: " + dir + c.told, 0), 0u) << run.err;
      EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << run.err;
    }
  }
}
