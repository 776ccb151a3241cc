// The site file beside a weather file, as the importer writes it and the
// model reads it: what is written reads back, and every line that is not a
// key with a number in its range is named by its line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "formats/WeatherSiteFile.h"

namespace {

formats::WeatherSiteRead readText(const std::string& text) {
  std::istringstream in(text);
  return formats::readWeatherSite(in);
}

const char* const kSite = "latitude 40.04\nlongitude -88.28\ntimezone -6\nsolarTimeNoon 11.989\n";

}  // namespace

TEST(WeatherSiteFile, WhatIsWrittenReadsBack) {
  formats::WeatherSite site;
  site.latitude = -33.865143;
  site.longitude = 151.2099;
  site.timezone = 10;
  site.solarTimeNoon = 11.9234;
  const formats::WeatherSiteRead r = readText(formats::weatherSiteText(site, "from the command line"));
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.site.latitude, site.latitude);
  EXPECT_EQ(r.site.longitude, site.longitude);
  EXPECT_EQ(r.site.timezone, site.timezone);
  EXPECT_EQ(r.site.solarTimeNoon, 11.923);  // to 0.001 h, as the importer prints it
  // A comment line first, then the keys in order.
  EXPECT_EQ(r.latitudeLine, 2);
  EXPECT_EQ(r.solarTimeNoonLine, 5);
  EXPECT_EQ(formats::weatherSitePath("out/weather.txt"), "out/weather.txt.site");
}

TEST(WeatherSiteFile, TheNearInfraredPerPpfdIsOptional) {
  // Written only when the weather was shortwave; an older file without it
  // reads as before, with none.
  formats::WeatherSite site;
  EXPECT_EQ(formats::weatherSiteText(site, "x").find("nirPerPpfd"), std::string::npos);
  EXPECT_EQ(readText(kSite).site.nirPerPpfd, 0);
  site.nirPerPpfd = 0.26745;
  const formats::WeatherSiteRead r = readText(formats::weatherSiteText(site, "x"));
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.site.nirPerPpfd, 0.26745);
  EXPECT_EQ(readText(std::string(kSite) + "nirPerPpfd -1\n").problem, "nirPerPpfd -1 is outside 0 to 10");
}

TEST(WeatherSiteFile, CommentsBlankLinesTabsAndLineEndsAreRead) {
  const formats::WeatherSiteRead r =
      readText("# a site\r\n\r\nsolarTimeNoon\t12.5  # late\r\ntimezone 1\nlongitude 0\nlatitude 52\n");
  ASSERT_EQ(r.problem, "");
  EXPECT_EQ(r.site.solarTimeNoon, 12.5);
  EXPECT_EQ(r.site.latitude, 52);
  EXPECT_EQ(r.solarTimeNoonLine, 3);
  EXPECT_EQ(r.latitudeLine, 6);
}

TEST(WeatherSiteFile, ALineThatIsNoSiteValueIsNamed) {
  const struct {
    std::string text;
    long line;
    const char* problem;
  } cases[] = {
      {std::string(kSite) + "elevation 213\n", 5, "'elevation' is no key of a weather site file"},
      {"latitude\n", 1, "latitude needs one number after it"},
      {"latitude 40 N\n", 1, "latitude needs one number after it"},
      {"latitude forty\n", 1, "latitude needs one number after it"},
      {"latitude nan\n", 1, "latitude needs one number after it"},
      {"latitude 95\n", 1, "latitude 95 is outside -90 to 90"},
      {"longitude -180.5\n", 1, "longitude -180.5 is outside -180 to 180"},
      {"timezone 15\n", 1, "timezone 15 is outside -12 to 14"},
      {"solarTimeNoon -1\n", 1, "solarTimeNoon -1 is outside 0 to 24"},
      {std::string(kSite) + "latitude 41\n", 5, "latitude is given a second time (first on line 1)"},
      {"latitude 40.04\nlongitude -88.28\ntimezone -6\n", 0, "no line gives solarTimeNoon"},
      {"", 0, "no line gives latitude"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const formats::WeatherSiteRead r = readText(c.text);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.problemLine, c.line);
  }
}
