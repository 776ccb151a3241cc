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

}  // namespace
