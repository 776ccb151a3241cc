// A converted day runs through the model: the weather file the import
// writes, with the parameter lines it prints added to the small example's
// parameter file, is read by canopyps with useWeatherDatafile 1, one line
// for every simulated hour, and its values are the ones the model uses.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

// The small example's run of day 200 from hour `first` to 18 with the
// weather file and parameter file given, a lattice fine enough for every
// leaf facet.
std::vector<std::string> smallRun(const std::string& folder, const std::string& parameters, const std::string& first) {
  const std::string source = CANOPYPS_SOURCE_DIR;
  return {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.75", source + "/examples/small/canopy.txt",
          folder + "table.txt", "0", "0", "2", "1", first, "18", "1", "1", parameters, "0", "0", "1",
          folder + "weather.txt", "1", "1", "1", "0"};
}

// The lines of the report that the parameter file takes ("latitude ...").
std::string parameterLines(const std::string& report) {
  std::string lines;
  for (const std::string& l : importtest::linesOf(report)) {
    if (l.rfind("latitude ", 0) == 0 || l.rfind("solarTimeNoon ", 0) == 0 || l.rfind("RH ", 0) == 0) {
      lines += l + "\n";
    }
  }
  return lines;
}

TEST(WeatherModelRun, AConvertedDayRunsThroughTheModel) {
  const std::string folder = importtest::freshFolder("weather_model_run");
  importtest::writeFile(folder + "champaign.epw", clearDayEpw());
  const importtest::Run imported =
      importtest::runImportProgram({"weather", folder + "champaign.epw", "--day", "200", "-o", folder + "weather.txt"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "");  // a clear day needs no correction
  EXPECT_NE(imported.out.find(": consistent"), std::string::npos) << imported.out;

  // The example's parameters, then the printed lines, which override its
  // latitude and solarTimeNoon (a later line wins).
  const std::string source = CANOPYPS_SOURCE_DIR;
  const std::string parameters = folder + "parameters.txt";
  importtest::writeFile(parameters,
                        importtest::readFile(source + "/examples/small/parameters.txt") + parameterLines(imported.out));
  ASSERT_EQ(importtest::linesOf(parameterLines(imported.out)).size(), 3u) << imported.out;

  const ProgramRun run = runProgram({"200",
                                     "12",
                                     "0",
                                     "40",
                                     "0",
                                     "40",
                                     "0",
                                     "59.5",
                                     "1",
                                     source + "/examples/small/canopy.txt",
                                     folder + "table.txt",
                                     "0",
                                     "0",
                                     "2",
                                     "1",
                                     "6",
                                     "18",
                                     "1",
                                     "1",
                                     parameters,
                                     "0",
                                     "0",
                                     "1",
                                     folder + "weather.txt",
                                     "1",
                                     "1",
                                     "1",
                                     "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(importtest::fileExists(folder + "table.txt"));
  // The site file beside the weather file agrees with the printed lines, and
  // no light is lost to a sun below the horizon: nothing is said of either.
  EXPECT_TRUE(importtest::fileExists(folder + "weather.txt.site"));
  EXPECT_EQ(warningLines(run.err).find("weather.txt"), std::string::npos) << run.err;

  // The model prints the diffuse PPFD of every line it matched: one for
  // each of hours 6 to 18, the values of those lines.
  const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
  std::vector<double> printed;
  for (const std::string& l : importtest::linesOf(run.out)) {
    if (l.rfind("diffuse1 light: ", 0) == 0) printed.push_back(std::stod(l.substr(16)));
  }
  ASSERT_EQ(printed.size(), 13u) << run.out;
  for (int h = 6; h <= 18; ++h) EXPECT_NEAR(printed[h - 6], lines[h].diffuse(), 0.01) << "hour " << h;
}

TEST(WeatherModelRun, AParameterFileOfAnotherSiteIsToldWhatItLoses) {
  // Champaign's clear day (solar noon 11.989) run with the small example's
  // own site (solarTimeNoon 12.5): the model's sun rises at 5.26, after the
  // weather's first light, and is half an hour late all day.
  const std::string folder = importtest::freshFolder("weather_model_other_site");
  importtest::writeFile(folder + "champaign.epw", clearDayEpw());
  const importtest::Run imported =
      importtest::runImportProgram({"weather", folder + "champaign.epw", "--day", "200", "-o", folder + "weather.txt"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string parameters = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/parameters.txt";
  const ProgramRun run = runProgram(smallRun(folder, parameters, "5"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> told = {
      "weather.txt.site:5: the clock of " + folder + "weather.txt has solar noon at 11.989 (longitude -88.28, UTC-6), "
      "but " + parameters + " sets solarTimeNoon 12.5: the model's sun is 31 min behind the weather's light; give "
      "the parameter file solarTimeNoon 11.989",
      "weather.txt: direct light at hour 5 falls while the model's sun is below the horizon (day 200, latitude 40.1, "
      "solarTimeNoon 12.5): it reaches no facet and is lost as tracing_bound",
  };
  for (const std::string& t : told) EXPECT_NE(run.err.find(t), std::string::npos) << run.err;
  EXPECT_EQ(importtest::linesOf(warningLines(run.err)).size(), told.size()) << run.err;
}

}  // namespace
