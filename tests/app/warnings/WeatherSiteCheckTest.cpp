// A run with a weather file whose site file (written by canopyps-import
// weather) disagrees with the parameter file's latitude or solar noon warns,
// naming both files and the value to give; one that agrees, or has none,
// says nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/warnings/OneLeafDay.h"

namespace {

// Day 172, hours 6 to 18: the model's sun is up at 40 N with noon at 12.
std::string daylightWeather() {
  std::string text;
  for (int h = 6; h <= 18; ++h) text += "1 172 " + std::to_string(h) + " 25 60 1000 200\n";
  return text;
}

std::string site(const char* latitude, const char* noon) {
  return std::string("# a site file\nlatitude ") + latitude + "\nlongitude -97.5\ntimezone -6\nsolarTimeNoon " + noon +
         "\n";
}

}  // namespace

TEST(WeatherSiteCheck, AParameterFileOfAnotherSiteIsWarnedAbout) {
  // kParameters: latitude 40, solarTimeNoon 12.
  const struct {
    const char* name;
    std::string siteFile;           // empty: none
    const char* weatherOn;          // position 23
    std::vector<std::string> told;  // {DIR} is the run's folder; none: no warning
  } cases[] = {
      {"no site file", "", "1", {}},
      {"a site that agrees", site("40.3", "12.04"), "1", {}},
      {"another latitude",
       site("52.5", "12"),
       "1",
       {"{DIR}weather.txt.site:2: the weather of {DIR}weather.txt was measured at latitude 52.5, but "
        "{DIR}parameters.txt sets latitude 40: the model's sun is not the weather's; give the parameter file "
        "latitude 52.5"}},
      {"another clock",
       site("40", "12.5"),
       "1",
       {"{DIR}weather.txt.site:5: the clock of {DIR}weather.txt has solar noon at 12.5 (longitude -97.5, UTC-6), but "
        "{DIR}parameters.txt sets solarTimeNoon 12: the model's sun is 30 min ahead of the weather's light; give the "
        "parameter file solarTimeNoon 12.5"}},
      {"both",
       site("-33.9", "11.5"),
       "1",
       {"give the parameter file latitude -33.9",
        "sets solarTimeNoon 12: the model's sun is 30 min behind the weather's light; give the parameter file "
        "solarTimeNoon 11.5"}},
      {"a broken site file",
       "latitude 40\nlongitude west\n",
       "1",
       {"{DIR}weather.txt.site:2: longitude needs one number after it; the parameter file is not checked against the "
        "weather's site"}},
      {"the computed climate", site("52.5", "13"), "0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("weather_site_check");
    writeFile(dir + "weather.txt", daylightWeather());
    if (!c.siteFile.empty()) writeFile(dir + "weather.txt.site", c.siteFile);
    const ProgramRun run = runOneLeafDay(dir, "6", c.weatherOn);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fileExists(dir + "table.txt"));
    const std::string warnings = warningLines(run.err);  // the one leaf's box-top note aside
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), static_cast<long>(c.told.size())) << run.err;
    for (std::string fragment : c.told) {
      for (std::size_t p = fragment.find("{DIR}"); p != std::string::npos; p = fragment.find("{DIR}")) {
        fragment.replace(p, 5, dir);
      }
      EXPECT_NE(run.err.find(fragment), std::string::npos) << run.err;
    }
  }
}
