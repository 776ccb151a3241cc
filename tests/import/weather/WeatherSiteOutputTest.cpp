// The site file the weather import writes beside its weather file: the
// values it prints for the parameter file, with the longitude and clock
// they come from; none beside a weather file written through a link (or to
// a device), and none when the import fails.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/WeatherSiteFile.h"
#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

}  // namespace

TEST(WeatherSiteOutput, TheSiteFileHoldsThePrintedSite) {
  const std::string folder = importtest::freshFolder("weather_site_output");
  importtest::writeFile(folder + "site.epw", clearDayEpw());
  const importtest::Run run =
      importWeather({folder + "site.epw", "--day", "200", "-o", folder + "weather.txt", "--longitude", "-88.5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("wrote " + folder + "weather.txt.site: the site"), std::string::npos) << run.out;
  std::ifstream in(folder + "weather.txt.site");
  const formats::WeatherSiteRead site = formats::readWeatherSite(in);
  ASSERT_EQ(site.problem, "");
  EXPECT_EQ(site.site.latitude, reportedValue(run.out, "latitude"));
  EXPECT_EQ(site.site.solarTimeNoon, reportedValue(run.out, "solarTimeNoon"));
  EXPECT_EQ(site.site.longitude, -88.5);  // the command line's, over the EPW LOCATION line's
  EXPECT_EQ(site.site.timezone, -6);
  EXPECT_NE(importtest::readFile(folder + "weather.txt.site").find("the EPW LOCATION line and the command line"),
            std::string::npos);
}

TEST(WeatherSiteOutput, NoSiteFileBesideALinkNorAfterAFailure) {
  // A weather file written through a link (as to a device or a pipe) has no
  // folder of its own: the link's target is written, and nothing beside it.
  const std::string folder = importtest::freshFolder("weather_site_none");
  importtest::writeFile(folder + "site.epw", clearDayEpw());
  importtest::writeFile(folder + "target.txt", "");
  ASSERT_EQ(symlink((folder + "target.txt").c_str(), (folder + "link.txt").c_str()), 0);
  const importtest::Run throughLink = importWeather({folder + "site.epw", "--day", "200", "-o", folder + "link.txt"});
  EXPECT_EQ(throughLink.status, 0) << throughLink.err;
  EXPECT_EQ(importtest::readFile(folder + "target.txt").rfind("2005 200 0 ", 0), 0u);
  EXPECT_EQ(throughLink.out.find(".site"), std::string::npos) << throughLink.out;
  EXPECT_EQ(importtest::filesIn(folder), (std::vector<std::string>{"link.txt", "site.epw", "target.txt"}));

  const std::string failing = importtest::freshFolder("weather_site_failed");
  importtest::writeFile(failing + "site.epw", clearDayEpw());
  const importtest::Run failed = importWeather({failing + "site.epw", "--day", "250", "-o", failing + "weather.txt"});
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(importtest::filesIn(failing), std::vector<std::string>{"site.epw"});
}
