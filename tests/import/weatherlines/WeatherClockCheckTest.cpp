// Whether the data's clock agrees with the model's sun: a clear day tells by
// its light's centre, a lopsided (clouded) day cannot, and light while the
// sun is down is a wrong clock under any sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "import/weatherlines/WeatherClockCheck.h"
#include "import/weatherlines/WeatherModelSun.h"
#include "tests/import/WeatherFixtures.h"

namespace {

using namespace canopyimport;

// The 24 lines of day `day`, total PPFD `light(hour)`.
std::vector<ModelWeatherLine> dayLines(int day, const std::function<double(int)>& light) {
  std::vector<ModelWeatherLine> lines;
  for (int h = 0; h < 24; ++h) {
    ModelWeatherLine l;
    l.year = 2021;
    l.dayOfYear = day;
    l.hour = h;
    l.totalPpfd = light(h);
    lines.push_back(l);
  }
  return lines;
}

const ModelSite kSite{40, 12};  // latitude, solarTimeNoon
constexpr int kDay = 172;       // the model's sun up from 4.6 to 19.4

// A clear day under the model's own sun, `late` hours after it (a clock
// that is off by that much); `afternoon` times it from 13:00 on its clock.
std::function<double(int)> sky(double late, double afternoon = 1) {
  return [late, afternoon](int h) {
    const double elevation = modelSunElevationDegrees(kSite.latitude, kSite.solarTimeNoon, kDay, h - late);
    const double clear = elevation > 0 ? 2000 * std::sin(elevation * M_PI / 180) : 0;
    return h - late > 13 ? afternoon * clear : clear;
  };
}

}  // namespace

TEST(WeatherClockCheck, LopsidednessIsTheLightsDifferenceFromItsMirrorImage) {
  const struct {
    const char* name;
    std::vector<std::pair<int, double>> light;  // (clock hour, PPFD); every other hour dark
    double centre, lopsided;
  } cases[] = {
      {"one lit hour", {{12, 100}}, 12, 0},
      {"symmetric about a whole hour", {{11, 50}, {12, 100}, {13, 50}}, 12, 0},
      {"symmetric about a half hour", {{11, 100}, {12, 100}}, 11.5, 0},
      // Centre 2700 / 250 = 10.8. Mirrored about it, hour 10 meets 11.6
      // (70, off by 30), hour 12 meets 9.6 (60, off by 10), hour 9 meets
      // 12.6 (20, off by 20): 60 / (2 x 250).
      {"a morning brighter than its afternoon", {{10, 100}, {11, 100}, {12, 50}}, 10.8, 0.12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> ppfd(24, 0);
    for (const auto& l : c.light) ppfd[static_cast<std::size_t>(l.first)] = l.second;
    const double centre = dayLightCentre(ppfd);
    EXPECT_NEAR(centre, c.centre, 1e-12);
    EXPECT_NEAR(dayLopsidedness(ppfd, centre), c.lopsided, 1e-12);
  }
}

TEST(WeatherClockCheck, ClearDaysTellTheClockAndCloudedOnesCannot) {
  const struct {
    const char* name;
    std::vector<std::function<double(int)>> days;
    ClockVerdict verdict;
    int judgedDays;
    bool darkLight;  // light while the sun is down
  } cases[] = {
      {"a clear day on the sun's clock", {sky(0)}, ClockVerdict::Agrees, 1, false},
      {"a clear day an hour late", {sky(1)}, ClockVerdict::Disagrees, 1, false},
      {"a clear day half an hour early", {sky(-0.5)}, ClockVerdict::Agrees, 1, false},
      {"a cloudy afternoon on the sun's clock", {sky(0, 0.3)}, ClockVerdict::CannotTell, 1, false},
      {"a cloudy afternoon that still looks centred", {sky(0, 0.85)}, ClockVerdict::Agrees, 1, false},
      // Clouds never bring light while the sun is down.
      {"a cloudy afternoon three hours late", {sky(3, 0.3)}, ClockVerdict::Disagrees, 1, true},
      {"a clear day beside a cloudy one", {sky(0, 0.3), sky(0)}, ClockVerdict::Agrees, 1, false},
      {"a clear day that is late beside a cloudy one", {sky(0, 0.3), sky(1.5)}, ClockVerdict::Disagrees, 1, false},
      {"no light at all", {[](int) { return 0.0; }}, ClockVerdict::Agrees, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ModelWeatherLine> lines;
    for (std::size_t d = 0; d < c.days.size(); ++d) {
      const std::vector<ModelWeatherLine> day = dayLines(kDay + static_cast<int>(d), c.days[d]);
      lines.insert(lines.end(), day.begin(), day.end());
    }
    const ClockCheck check = checkClock(lines, kSite);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.judgedDays, c.judgedDays);
    EXPECT_EQ(check.darkHoursLit > 0, c.darkLight) << check.darkHoursLit;
  }
}

TEST(WeatherClockCheck, TwilightIsNoWrongClock) {
  const struct {
    const char* name;
    ModelSite site;
    int day;
    std::function<double(int)> light;
  } cases[] = {
      // 80 N on 21 December: the model's sun never rises, and noon's
      // twilight is light the clock cannot be blamed for.
      {"a polar night", {80, 12}, 355, [](int h) { return h >= 11 && h <= 13 ? 20.0 : 0.0; }},
      // 65 N at midsummer: the sun is down from 22.6 to 1.4 only, and the
      // sky stays bright all night (30, against 2000 at noon).
      {"a white night", {65, 12}, 172, [](int h) { return 30 + 1970 * std::max(0.0, std::cos((h - 12) * M_PI / 21)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClockCheck check = checkClock(dayLines(c.day, c.light), c.site);
    EXPECT_EQ(check.darkHoursLit, 0);
    EXPECT_EQ(check.verdict, ClockVerdict::Agrees);
  }
}

TEST(WeatherClockCheck, TheImportSaysItCannotTellOnACloudyAfternoon) {
  using namespace weathertest;
  const struct {
    const char* name;
    double afternoonShare;
    std::vector<std::string> args;
    const char* verdict;    // the end of the report's last line
    const char* stderrHas;  // nullptr: nothing on standard error
    bool alarm;             // "check the time zone" on standard error
  } cases[] = {
      {"a clear day", 1, {}, "h: consistent\n", nullptr, false},
      {"a cloudy afternoon",
       0.3,
       {},
       "h: cannot tell, see the note\n",
       "canopyps-import: note: the data's light is centred at ",
       false},
      // Eastern daylight time taken for the file's clock: the morning's light
      // falls while the model's sun is still down, clouds or not.
      {"a cloudy afternoon an hour and a half off",
       0.3,
       {"--timezone", "-4"},
       "h: not consistent, see the warnings\n",
       "clouds cannot bring light while the sun is down",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = importtest::freshFolder("weather_clock_check");
    importtest::writeFile(folder + "site.epw", clearDayEpw(c.afternoonShare));
    std::vector<std::string> args = {folder + "site.epw", "--day", "200", "-o", folder + "weather.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const importtest::Run run = importWeather(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.verdict), std::string::npos) << run.out;
    if (c.stderrHas == nullptr) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.stderrHas), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.err.find(": check the time zone") != std::string::npos, c.alarm) << run.err;
  }
}
