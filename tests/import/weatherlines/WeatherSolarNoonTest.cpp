// The site values the import prints for the parameter file: solar noon
// against hand computations from independently computed equations of time,
// and the import's copy of the model's sun against the model's own.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "climate/Climate.h"
#include "import/weatherlines/SolarNoon.h"
#include "import/weatherlines/WeatherModelSun.h"
#include "shared/Log.h"
#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;
using namespace canopyimport;

// Solar noon by hand: 12 - (longitude - 15 timezone) / 15 - EoT / 60, with
// the equation of time from Meeus, Astronomical Algorithms (2nd ed., 1998),
// ch. 28, for 12:00 UT of the date. The import's formula (NOAA, Spencer)
// is good to about 30 s: 0.01 h.
struct NoonCase {
  const char* place;
  double longitude, timezone;
  int dayOfYear, daysInYear;
  double eotMinutes;  // Meeus
  double expected;    // clock hour, by hand
};

const NoonCase kNoonCases[] = {
    // 12 - 0 - 16.49 / 60
    {"Greenwich, 3 November 2021", 0, 0, 307, 365, 16.49, 11.7252},
    // 12 - 0 + 14.23 / 60
    {"Greenwich, 11 February 2021", 0, 0, 42, 365, -14.23, 12.2372},
    // 12 - (-88.28 + 90) / 15 + 6.35 / 60
    {"Champaign IL, 19 July 2021", -88.28, -6, 200, 365, -6.35, 11.9912},
    // 12 - (139.69 - 135) / 15 - 0.03 / 60
    {"Tokyo, 15 April 2021", 139.69, 9, 105, 365, 0.03, 11.6868},
    // 12 - (138.6 - 142.5) / 15 - 16.49 / 60: a half-hour zone, south
    {"Adelaide, 3 November 2021", 138.6, 9.5, 307, 365, 16.49, 11.9852},
};

TEST(WeatherSolarNoon, MatchesHandComputationsForPlacesAndDays) {
  for (const NoonCase& c : kNoonCases) {
    SCOPED_TRACE(c.place);
    EXPECT_NEAR(equationOfTimeMinutes(c.dayOfYear, 12, c.daysInYear), c.eotMinutes, 0.5);
    EXPECT_NEAR(solarNoonClockHour(c.longitude, c.timezone, c.dayOfYear, c.daysInYear), c.expected, 0.01);
  }
}

TEST(WeatherSolarNoon, TheImportPrintsTheDaysSolarNoonAndLatitude) {
  // Champaign's EPW location, 19 July: the hand value 11.9912.
  const std::string folder = importtest::freshFolder("weather_noon_report");
  std::vector<EpwRecord> records = epwNight(7, 18, 0);
  for (int d = 19; d <= 20; ++d) {
    const std::vector<EpwRecord> day = epwNight(7, d, 10);
    records.insert(records.end(), day.begin(), day.end());
  }
  importtest::writeFile(folder + "site.epw", epwFile(records));
  const importtest::Run run = importWeather({folder + "site.epw", "--day", "200", "-o", folder + "weather.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NEAR(reportedValue(run.out, "solarTimeNoon"), 11.9912, 0.01);
  EXPECT_NEAR(reportedValue(run.out, "latitude"), 40.04, 1e-9);
  EXPECT_NE(run.out.find("clock hour of solar noon on day 200"), std::string::npos) << run.out;
}

TEST(WeatherSolarNoon, AClockThatDisagreesWithTheSunIsFlagged) {
  // The clear day's light is centred on 12:00, solar noon at 11.99.
  const struct {
    std::vector<std::string> args;
    const char* warning;
  } cases[] = {
      {{}, nullptr},
      // Eastern daylight time taken for the file's clock: noon at 13.99.
      {{"--timezone", "-4"}, "h before solarTimeNoon 13.9"},
      // The longitude's sign lost: noon at 0.22.
      {{"--longitude", "88.28"}, "h after solarTimeNoon 0.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning ? c.warning : "as the file says");
    const std::string folder = importtest::freshFolder("weather_noon_clock");
    importtest::writeFile(folder + "site.epw", clearDayEpw());
    std::vector<std::string> args = {folder + "site.epw", "--day", "200", "-o", folder + "weather.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const importtest::Run run = importWeather(args);
    ASSERT_EQ(run.status, 0) << run.err;
    if (!c.warning) {
      EXPECT_NE(run.out.find("h: consistent"), std::string::npos) << run.out;
      continue;
    }
    EXPECT_NE(run.out.find(": not consistent, see the warnings"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
  }
}

TEST(WeatherSolarNoon, ARangeTakesTheMiddleDayAndWarnsWhenNoonMoves) {
  // 1 September (day 244) to 31 October 2021 (day 304) on Greenwich's
  // meridian: the equation of time rises from about 0 to 16 minutes, and
  // solar noon falls from 12.00 to 11.73. The middle day is 274
  // (1 October, EoT 10.40 min by Meeus): 12 - 10.40 / 60 = 11.827.
  std::string text = "time,g,d,t,rh\n";
  for (int day = 0; day < 61; ++day) {
    for (int h = 0; h < 24; ++h) {
      char row[64];
      std::snprintf(row, sizeof row, "2021-%02d-%02dT%02d:00,0,0,12,70\n", day < 30 ? 9 : 10,
                    day < 30 ? day + 1 : day - 29, h);
      text += row;
    }
  }
  const std::string folder = importtest::freshFolder("weather_noon_range");
  importtest::writeFile(folder + "autumn.csv", text);
  const importtest::Run run = importWeather({folder + "autumn.csv",
                                             "--day",
                                             "244",
                                             "--to-day",
                                             "304",
                                             "-o",
                                             folder + "weather.txt",
                                             "--time",
                                             "time",
                                             "--global",
                                             "g",
                                             "--diffuse",
                                             "d",
                                             "--temperature",
                                             "t",
                                             "--humidity",
                                             "rh",
                                             "--latitude",
                                             "51.48",
                                             "--longitude",
                                             "0",
                                             "--timezone",
                                             "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readWeatherFile(folder + "weather.txt").size(), 61u * 24);
  EXPECT_NEAR(reportedValue(run.out, "solarTimeNoon"), 11.827, 0.01);
  EXPECT_NE(run.out.find("on day 274, the middle of days 244 to 304"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("solar noon moves from 11.7"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("but the model takes one solarTimeNoon"), std::string::npos) << run.err;
}

TEST(WeatherSolarNoon, TheImportsCopyOfTheModelsSunIsTheModels) {
  // The model's sunPosition, against the import's restatement of it.
  const struct {
    double latitude, solarTimeNoon;
    int day;
    double hour;
  } cases[] = {{40, 12, 172, 12},      {40.04, 11.99, 200, 4.5}, {40.04, 11.99, 200, 19.5}, {-35, 11.98, 307, 7},
               {52.5, 12.1, 355, 8.5}, {0, 12, 80, 18},          {69.6, 11.5, 10, 11.5},    {78, 13, 172, 1}};
  std::ostringstream sink;
  Log log(sink, sink, true);
  for (const auto& c : cases) {
    SCOPED_TRACE("latitude " + std::to_string(c.latitude) + " day " + std::to_string(c.day) + " hour " +
                 std::to_string(c.hour));
    const SunPosition sun = sunPosition(c.latitude, c.solarTimeNoon, c.day, c.hour, log);
    EXPECT_NEAR(modelSunElevationDegrees(c.latitude, c.solarTimeNoon, c.day, c.hour), sun.elevation * 180 / M_PI, 1e-9);
  }
}

TEST(WeatherSolarNoon, DayLengthAtTheEquinoxAndTheSolstices) {
  // Twelve hours at the equator and at the equinox; the polar day and night.
  const struct {
    double latitude, declination, halfDay;
  } cases[] = {{0, 23.44, 6}, {52, 0, 6}, {70, 23.44, 12}, {70, -23.44, 0}, {-70, 23.44, 0}};
  for (const auto& c : cases) EXPECT_NEAR(halfDayHours(c.latitude, c.declination), c.halfDay, 1e-9);
  // 40 N at the June solstice: cos w = -tan 40 tan 23.44, w = 111.4 deg, 14.85 h.
  EXPECT_NEAR(2 * halfDayHours(40, 23.44), 14.85, 0.01);
}

}  // namespace
