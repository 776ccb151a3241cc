// Which air the leaf model takes, end to end on the hand-made small inputs
// with the energy balance, the thermal adjustment and the stomata off, so
// that the table's leaf temperature is the leaf model's air itself: the
// parameter file's Tair (25), the weather file's (30) or the computed
// day's course at noon of day 172 (31.2), by climate and --air-temperature.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  return cells;
}

// The leaf temperature of the table's leaf facet (the third of kCanopy,
// leaf 2; the stem keeps zeros, the facet on min_x is left out).
std::string leafTemperature(const std::string& table) {
  std::istringstream in(table);
  std::string header, line;
  std::getline(in, header);
  const std::vector<std::string> names = cellsOf(header);
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.size() < 10 || cells[9] != "2") continue;
    for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k) {
      if (names[k] == "12Tleaf") return cells[k];
    }
  }
  return "no leaf facet";
}

std::string withoutLine(const std::string& text, const std::string& line) {
  std::string out = text;
  const std::size_t at = out.find(line + "\n");
  if (at != std::string::npos) out.erase(at, line.size() + 1);
  return out;
}

}  // namespace

TEST(LeafAir, TheLeafModelTakesTheAirItsClimateAndOptionName) {
  struct Case {
    const char* name;
    bool weather;
    const char* option;  // after --air-temperature; empty: not given
    bool tairInFile;
    const char* leafTemperature;
    const char* record;  // the run record's air_temperature
    bool note;           // the note of the computed course, RH held
    bool tairMissingWarned;
  };
  const Case cases[] = {
      {"computed, the reference's Tair", false, "", true, "25.0", "parameter", false, false},
      {"computed, Tair asked for", false, "parameter", true, "25.0", "parameter", false, false},
      {"computed, hourly", false, "hourly", true, "31.2", "hourly", true, false},
      {"weather, the reference's hourly", true, "", true, "30.0", "hourly", false, false},
      {"weather, hourly asked for", true, "hourly", true, "30.0", "hourly", false, false},
      {"weather, Tair asked for", true, "parameter", true, "25.0", "parameter", false, false},
      // Tair is read only when the leaf model takes it.
      {"computed, hourly, no Tair", false, "hourly", false, "31.2", "hourly", true, false},
      {"weather, Tair asked for, no Tair", true, "parameter", false, "0.0", "parameter", false, true},
  };
  for (const Case& c : cases) {
    const std::string dir = freshFolder("leaf_air");
    writeFile(dir + "canopy.txt", kCanopy);
    writeFile(dir + "parameters.txt", c.tairInFile ? std::string(kParameters) : withoutLine(kParameters, "Tair 25"));
    writeFile(dir + "weather.txt", "1 172 12 30 60 900 200\n");
    std::vector<std::string> args = {"172", "12", "-1", "3", "-1", "3", "0", "2", "0.5", dir + "canopy.txt",
                                     dir + "out.txt", "0", "0", "2", "0", "12", "12", "1", "1",
                                     dir + "parameters.txt", "0", "0", c.weather ? "1" : "0", dir + "weather.txt",
                                     "0", "0", "0", "0"};
    if (*c.option) {
      args.push_back("--air-temperature");
      args.push_back(c.option);
    }
    const ProgramRun run = runProgram(args);
    ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(leafTemperature(readFile(dir + "out.txt")), c.leafTemperature) << c.name;
    EXPECT_NE(readFile(dir + "out.txt.run").find(std::string("\nair_temperature\t") + c.record + "\n"),
              std::string::npos)
        << c.name;
    const std::string note =
        "canopyps: note: the leaf model takes the computed air temperature of every hour (31.2361 to 31.2361 "
        "degrees C over the run's hours; --air-temperature hourly) in place of " +
        dir + "parameters.txt's Tair " + (c.tairInFile ? "25" : "0") +
        "; its RH 65 is held at every hour, so the air's vapour pressure deficit grows with its temperature\n";
    EXPECT_EQ(run.err.find(note) != std::string::npos, c.note) << c.name << ": " << run.err;
    EXPECT_EQ(run.err.find("parameters.txt sets no Tair") != std::string::npos, c.tairMissingWarned)
        << c.name << ": " << run.err;
  }
}
