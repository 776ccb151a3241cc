// The bundled small example's parameter file with one line changed, run end
// to end: a misspelt key the run reads, a value outside its physical range
// or a relative humidity written as a fraction refuses the run (status 2)
// before any light is traced; the same mistake in a value the run does not
// read, or an unusual value, is a warning; what takes no part is a note.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

const std::string kExampleParameters =
    readFile(std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/parameters.txt");

// The example's parameter file with the line of `key` replaced by `line`
// (removed when `line` is empty); appended when no line has the key.
std::string withLine(const std::string& key, const std::string& line) {
  std::istringstream in(kExampleParameters);
  std::string text, l;
  bool replaced = false;
  while (std::getline(in, l)) {
    if (l.compare(0, key.size() + 1, key + " ") == 0) {
      if (!line.empty()) text += line + "\n";
      replaced = true;
    } else {
      text += l + "\n";
    }
  }
  return replaced ? text : text + line + "\n";
}

enum class Told { Refusal, Warning, NoteOnly };

struct Row {
  const char* name;
  std::string key, line;                           // the changed line of the parameter file
  std::vector<std::pair<int, std::string>> args;   // positions changed
  Told told;
  std::string text;  // a fragment of the refusal or warning, or of the note
};

// Noon of day 200 on the three facets of kCanopy, every leaf switch on.
std::vector<std::string> arguments(const std::string& dir, const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> a = {"200", "12", "-1", "3", "-1", "3", "0", "2", "0.5", dir + "canopy.txt",
                                dir + "table.txt", "0", "0", "2", "0", "6", "18", "1", "1", dir + "parameters.txt",
                                "0", "0", "0", dir + "weather.txt", "1", "1", "1", "0"};
  for (const auto& c : changes) {
    if (c.first == 29 && a.size() == 28) a.push_back("");
    a[c.first - 1] = c.second;
  }
  return a;
}

const std::vector<std::pair<int, std::string>> kThermalOff = {{26, "0"}};
const std::vector<std::pair<int, std::string>> kWeather = {{23, "1"}};

std::vector<Row> rows() {
  return {
      // A misspelt key the run reads refuses it, naming the line and what to write.
      {"G1ForG1", "g1", "G1 11.35", {}, Told::Refusal,
       "parameters.txt:26: 'G1 11.35' names no parameter key, and g1, which this run reads, is set by no line: "
       "write 'g1 11.35' (keys are case-sensitive)"},
      {"RdForRd0", "Rd0", "Rd 1.0", {}, Told::Refusal,
       "parameters.txt:22: 'Rd 1.0' names no parameter key, and Rd0, which this run reads, is set by no line: "
       "write 'Rd0 1.0'"},
      {"VcmaxForVcmaxList", "VcmaxList", "Vcmax 42 46 50", {}, Told::Refusal,
       "parameters.txt:14: 'Vcmax 42 ...' names no parameter key, and VcmaxList, which this run reads, is set by no "
       "line: write 'VcmaxList 42 ...'"},
      {"TwoLinesMisspellOneKey", "g1", "G1 11.35\ng_1 7", {}, Told::Refusal,
       "parameters.txt:26: 'G1 11.35' names no parameter key (nor does line 27, 'g_1 7'), and g1"},
      {"kmc0WithoutTheThermalAdjustment", "Kmc0", "kmc0 404.9", kThermalOff, Told::Refusal,
       "parameters.txt:18: 'kmc0 404.9' names no parameter key, and Kmc0"},
      // ... and is only warned about where the run does not read the key.
      {"kmc0WithTheThermalAdjustment", "Kmc0", "kmc0 404.9", {}, Told::Warning,
       "parameters.txt:18: 'kmc0' is no parameter key; did you mean 'Kmc0'? The line is ignored"},
      {"G1BesideG1", "G1", "G1 7", {}, Told::Warning, ":56: 'G1' is no parameter key; did you mean 'g1'?"},
      // Values outside their physical range.
      {"Theta", "Theta", "Theta 1.5", {}, Told::Refusal,
       "parameters.txt:20: Theta is 1.5, outside its range: above 0 and at most 1"},
      {"RH150", "RH", "RH 150", {}, Told::Refusal, "parameters.txt:9: RH is 150, outside its range"},
      {"Latitude", "latitude", "latitude 95", {}, Told::Refusal,
       "parameters.txt:43: latitude is 95, outside its range: -90 to 90 degrees"},
      {"Transmittance", "AtmosphericTransmittance", "AtmosphericTransmittance 1.5", {}, Told::Refusal,
       "parameters.txt:41: AtmosphericTransmittance is 1.5, outside its range: above 0 and at most 1"},
      {"NegativeRespiration", "Rd0", "Rd0 -3", {}, Told::Refusal,
       "parameters.txt:22: Rd0 is -3, outside its range: at least 0 umol m-2 s-1"},
      {"LayoutFourReadsKt", "KtList", "KtList 8 8", {{14, "4"}}, Told::Refusal,
       "parameters.txt:54: KtList entry 1 (counting from 0) is 8, outside its range: 0 to 1"},
      {"CurvesRefuseTheirLeaf", "VcmaxList", "VcmaxList -42 46", {{28, "1"}, {29, "{dir}curves.txt"}},
       Told::Refusal, "parameters.txt:14: VcmaxList entry 0 (counting from 0) is -42, outside its range"},
      // The two sub-models would read a fraction differently.
      {"HumidityAsAFraction", "RH", "RH 0.65", {}, Told::Refusal,
       "parameters.txt:9: RH is 0.65, a fraction, but RH is read in percent: the energy balance would read it as "
       "65 % and the stomata model as 0.65 %, which it raises to its floor of 20 %; write RH 65 for 65 %"},
      // A value the run does not read is only warned about.
      {"TransmittanceBesideAWeatherFile", "AtmosphericTransmittance", "AtmosphericTransmittance 1.5", kWeather,
       Told::Warning,
       "parameters.txt:41: AtmosphericTransmittance is 1.5, outside its range: above 0 and at most 1; it takes no "
       "part in this run, but a run that reads it is refused"},
      {"KtOfLayoutTwo", "KtList", "KtList 8 8", {}, Told::Warning, "parameters.txt:54: KtList entry 0"},
      {"CapacityNoLeafReads", "VcmaxList", "VcmaxList 42 46 -1", {}, Told::Warning,
       "parameters.txt:14: VcmaxList entry 2 (counting from 0) is -1, outside its range: above 0 umol m-2 s-1; it "
       "takes no part in this run"},
      // Possible but unusual.
      {"OxygenInPercent", "Oa", "Oa 21", {}, Told::Warning, "parameters.txt:8: Oa is 21, unusual"},
      {"CompensationPointAboveCa", "Gstar", "Gstar 500", kThermalOff, Told::Warning,
       "parameters.txt:21: Gstar is 500, at or above Ca 400: no leaf can assimilate"},
      // What takes no part is said once.
      {"GstarReplacedByTheThermalAdjustment", "Gstar", "Gstar 500", {}, Told::NoteOnly,
       "Kmc0, Kmo0 and Gstar, because the thermal adjustment (position 26) sets Kmc, Kmo and Gstar from the leaf "
       "temperature"},
      {"WindSpeed", "windSpeed", "windSpeed 1.5", {}, Told::NoteOnly,
       "windSpeed, because the energy balance takes a fixed aerodynamic resistance of 50 s m-1"},
      {"ComputedAirTemperature", "Tair", "Tair 25", {}, Told::NoteOnly,
       "MaxAmpDailyTemp and DayStart, because the computed climate's hourly air temperature, printed as its "
       "'Tair:' lines, is not given to the leaf model, which takes Tair at every hour"},
      {"WeatherHumidity", "Tair", "Tair 25", kWeather, Told::NoteOnly,
       "weather.txt (column 5), because the stomata model and the energy balance take RH of the parameter file at "
       "every hour"},
  };
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class ParameterChecks : public testing::TestWithParam<Row> {};

}  // namespace

TEST_P(ParameterChecks, RefuseWarnOrNote) {
  const Row& row = GetParam();
  const std::string dir = freshFolder(std::string("checks_") + row.name);
  writeFile(dir + "canopy.txt", kCanopy);
  writeFile(dir + "parameters.txt", withLine(row.key, row.line));
  writeFile(dir + "weather.txt", "1 200 12 30 60 1800 300\n");
  std::vector<std::pair<int, std::string>> args = row.args;
  for (auto& a : args) {
    if (a.second == "{dir}curves.txt") a.second = dir + "curves.txt";
  }
  const ProgramRun run = runProgram(arguments(dir, args));

  EXPECT_EQ(run.status, row.told == Told::Refusal ? 2 : 0) << run.err;
  EXPECT_NE(run.err.find(row.text), std::string::npos) << run.err;
  // A refused run writes nothing (the curves go to their own file).
  if (row.told == Told::Refusal) {
    EXPECT_FALSE(fileExists(dir + "table.txt"));
    EXPECT_FALSE(fileExists(dir + "curves.txt"));
  } else {
    EXPECT_TRUE(fileExists(dir + "table.txt"));
  }
  std::istringstream lines(run.err);
  std::string line;
  int refusals = 0, notes = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("canopyps: note: ", 0) == 0) {
      ++notes;
    } else if (line.rfind("canopyps: warning: ", 0) != 0) {
      ++refusals;
      EXPECT_EQ(line.rfind("canopyps: " + dir + "parameters.txt:", 0), 0u) << line;
    }
  }
  EXPECT_EQ(refusals, row.told == Told::Refusal ? 1 : 0) << run.err;
  // A refusal comes before the note; a run says it once.
  EXPECT_EQ(notes, row.told == Told::Refusal ? 0 : 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Rows, ParameterChecks, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });
