// The values a run says take no part, held against the run itself: under
// each setting of the switches, changing a value the note lists must leave
// every result the same to the last bit, and changing any other value must
// move some result. A claim too wide or too narrow fails here.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/RunPipeline.h"
#include "app/warnings/UnusedParameters.h"
#include "app/settings/RunFailure.h"
#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

// Every key with a value that moves the results wherever the key is read
// (the day lists are long enough for DOY_start and DOY_interval to pick
// other entries; KtList and KrList give leaf 2 its optics in layout 4).
const std::vector<std::pair<std::string, std::string>> kParameterLines = {
    {"Tair", "25"},
    {"Ca", "400"},
    {"Oa", "210"},
    {"RH", "65"},
    {"windSpeed", "1.5"},
    {"VcmaxList", "50 55 60 65 70 75 80 85 90 95 100 105 110 115 120"},
    {"JmaxList", "100 110 120 130 140 150 160 170 180 190 200 210 220 230 240"},
    {"Kmo0", "278.4"},
    {"Kmc0", "404.9"},
    {"Theta", "0.7"},
    {"Gstar", "42.75"},
    {"Rd0", "1"},
    {"g0", "20"},
    {"g1", "11.35"},
    {"species", "Glycine_max"},
    {"cultivar", "Williams82"},
    {"stage", "R2"},
    {"AnnuMeanTemperature", "11.5"},
    {"AmpAnnuTemperature", "14"},
    {"MeanAmpDailyTemp", "6"},
    {"MaxAmpDailyTemp", "8"},
    {"DayStart", "110"},
    {"AtmosphericTransmittance", "0.75"},
    {"solarTimeNoon", "12.5"},
    {"latitude", "40.1"},
    {"longitude", "-88.2"},
    {"DOY_start", "150"},
    {"DOY_interval", "7"},
    {"Kn", "0.3"},
    {"LAI", "3.4"},
    {"ratioVerticaltoHorizontal", "1"},
    {"KtList", "0.08 0.07 0.06"},
    {"KrList", "0.10 0.09 0.08"},
};

// The changed value of each key, inside its range.
const std::map<std::string, std::string> kChanged = {
    {"Tair", "30"},
    {"Ca", "500"},
    {"Oa", "180"},
    {"RH", "40"},
    {"windSpeed", "7"},
    {"VcmaxList", "40 44 48 52 56 60 64 68 72 76 80 84 88 92 96"},
    {"JmaxList", "90 95 100 105 110 115 120 125 130 135 140 145 150 155 160"},
    {"Kmo0", "350"},
    {"Kmc0", "300"},
    {"Theta", "0.9"},
    {"Gstar", "50"},
    {"Rd0", "2"},
    {"g0", "40"},
    {"g1", "6"},
    {"species", "Zea_mays"},
    {"cultivar", "B73"},
    {"stage", "V6"},
    {"AnnuMeanTemperature", "20"},
    {"AmpAnnuTemperature", "5"},
    {"MeanAmpDailyTemp", "3"},
    {"MaxAmpDailyTemp", "4"},
    {"DayStart", "200"},
    {"AtmosphericTransmittance", "0.6"},
    {"solarTimeNoon", "12"},
    {"latitude", "30"},
    {"longitude", "10"},
    {"DOY_start", "157"},
    {"DOY_interval", "5"},
    {"Kn", "0.8"},
    {"LAI", "1"},
    {"ratioVerticaltoHorizontal", "2"},
    {"KtList", "0.2 0.2 0.2"},
    {"KrList", "0.2 0.2 0.2"},
};

// An empty `changedKey` matches no line and gives the base file. "Tair" gives the same text with
// 30 in place of 25 and nothing else altered, so a moved result can only come from that key. Each
// key of kParameterLines needs an entry in kChanged, or at() throws.
std::string parameterText(const std::string& changedKey) {
  std::string text;
  for (const auto& line : kParameterLines) {
    text += line.first + " " + (line.first == changedKey ? kChanged.at(line.first) : line.second) + "\n";
  }
  return text;
}

// Day 200 at 6, 12 and 18 h; column 5, the relative humidity, as given.
std::string weatherText(const std::string& humidity) {
  // The day and hours are those settingsOf asks for. Only the humidity differs between two of
  // these texts, so any difference between their runs is its doing.
  return "1 200 6 20 " + humidity + " 400 100\n1 200 12 30 " + humidity + " 1800 300\n1 200 18 22 " + humidity +
         " 300 100\n";
}

// One row of switches, filled by position in kSettings, so a new field must be added at the same
// place in every row. All are 0 or 1 except `layout`, which is the model type.
struct Setting {
  const char* name;
  int weather, thermal, energyBalance, stomata, dayLists, knProfile, layout, curves;
};

// The settings hold paths, not file contents. One object therefore serves many runs while the test
// rewrites the files in `dir` between them; the files must be there before the first run.
RunSettings settingsOf(const Setting& c, const std::string& dir) {
  RunSettings s;
  // Must match the day in weatherText.
  s.d = 200;
  s.min_x = -1, s.max_x = 3, s.min_y = -1, s.max_y = 3, s.min_z = 0, s.max_z = 2;
  s.nd = 0.5;
  s.Model = dir + "canopy.txt";
  s.out = dir + "table.txt";
  s.modelType = c.layout;
  s.isWholeDay = 1;
  s.startHour = 6, s.endHour = 18, s.intervalHour = 6;
  s.silence = 1;
  s.ParameterFile = dir + "parameters.txt";
  s.useN_profile_Vcmax_Jmax = c.dayLists;
  s.useKn_profile = c.knProfile;
  s.useWeatherDatafile = c.weather;
  s.weatherFile = dir + "weather.txt";
  s.useEnergyBalanceModel = c.energyBalance;
  s.useThermalModel = c.thermal;
  s.useStomataModel = c.stomata;
  s.useLeafCurves = c.curves;
  s.curvesFile = dir + "curves.txt";
  // The results are taken from memory, at full precision; a table's rounding could hide a small
  // change.
  s.writesTable = false;
  return s;
}

// Every number the run computed: the light of every facet, the leaf
// results, the curves.
std::vector<double> resultsOf(const RunSettings& s) {
  // The run's messages go into these streams and are dropped.
  std::ostringstream out, err;
  Log log(out, err, true);
  RunOutcome run;
  try {
    run = simulateRun(s, log);
  } catch (const RunFailure& f) {
    // The failure is recorded but the function goes on with whatever `run` holds, so callers must
    // check for an empty result before they compare.
    ADD_FAILURE() << f.what();
  }
  const FacetResults& r = run.results;
  // Curves come first, then the facet vectors in a fixed order, so two runs of one setting line up
  // element by element.
  std::vector<double> all = run.curves;
  for (const std::vector<double>* v : {&r.directFront, &r.directBack, &r.diffuseFront, &r.diffuseBack,
                                       &r.scatteredFront, &r.scatteredBack, &r.Tleaf, &r.gs, &r.Ci, &r.Isat, &r.A}) {
    all.insert(all.end(), v->begin(), v->end());
  }
  // Added apart from the vectors of double above, so a facet that only switches its limit still
  // counts as a change.
  all.insert(all.end(), r.RbcLim.begin(), r.RbcLim.end());
  return all;
}

// The rows turn the switches on alone and together, since whether a value is read can depend on
// several at once. The names become part of folder names. The CO2 test picks LeafCurves by its
// index 8, so a row put in before it shifts that choice.
const Setting kSettings[] = {
    // name                 weather th eb st day kn layout curves
    {"EverySwitchOn", 0, 1, 1, 1, 0, 0, 2, 0},
    {"EnergyBalanceWithoutThermal", 0, 0, 1, 1, 0, 0, 2, 0},
    {"StomataAlone", 0, 0, 0, 1, 0, 0, 2, 0},
    {"EverySwitchOff", 0, 0, 0, 0, 0, 0, 2, 0},
    {"ThermalAloneOnWeather", 1, 1, 0, 0, 0, 0, 2, 0},
    {"WeatherFileAllOn", 1, 1, 1, 1, 0, 0, 2, 0},
    {"DayListsWithoutProfile", 0, 1, 1, 1, 1, 0, 2, 0},
    {"DayListsWithProfileLayoutFour", 0, 1, 1, 1, 1, 1, 4, 0},
    {"LeafCurves", 1, 1, 1, 1, 0, 0, 2, 1},
};

}  // namespace

// Each setting gets a base run, one run for each of the 33 keys and one for the humidity: 35 runs,
// or 315 over the nine settings. Adding a key or a setting lengthens the test accordingly.
TEST(UnusedParameters, AValueTakesNoPartExactlyWhenTheRunSaysSo) {
  for (const Setting& c : kSettings) {
    const std::string dir = freshFolder(std::string("unused_") + c.name);
    writeFile(dir + "canopy.txt", kCanopy);
    writeFile(dir + "weather.txt", weatherText("60"));
    writeFile(dir + "parameters.txt", parameterText(""));
    const RunSettings s = settingsOf(c, dir);
    const std::vector<double> base = resultsOf(s);
    // Two empty results are equal, so without this stop a run that computed nothing would make
    // every key look unused.
    ASSERT_FALSE(base.empty()) << c.name;
    // Asked once, while the base values are in the file; the changed values below are held against
    // this one answer.
    const std::set<std::string> unused = unusedValues(s).names();

    for (const auto& line : kParameterLines) {
      // The whole file is written anew, which also undoes the change of the key before.
      writeFile(dir + "parameters.txt", parameterText(line.first));
      // Exact comparison: a difference in the last bit of one number counts as a move. A NaN would
      // too, even in two identical runs, because it never equals itself.
      const bool moved = resultsOf(s) != base;
      // Checks both directions at once. With WeatherFileAllOn the note lists Kmc0, so going from
      // 404.9 to 300 must move nothing; a key that is not listed must move something.
      EXPECT_EQ(moved, unused.count(line.first) == 0)
          << c.name << ": " << line.first << " " << kChanged.at(line.first)
          << (moved ? " moves a result, but the run says it takes no part" : " moves nothing, but the run does not say so");
    }
    // Puts the base values back. Otherwise the last key's change would still be in the file and
    // could be mistaken for an effect of the humidity.
    writeFile(dir + "parameters.txt", parameterText(""));

    // The weather file's humidity: read, stored, never used.
    writeFile(dir + "weather.txt", weatherText("20"));
    EXPECT_EQ(resultsOf(s), base) << c.name << ": the weather file's relative humidity moves a result";
    // The humidity may be listed by itself or with the whole weather file, but not both, as the
    // counts would add up to 2. Without a weather file neither name may appear.
    EXPECT_EQ(unused.count("weather.RH") + unused.count("weather"), c.weather == 1 ? 1u : 0u) << c.name;
  }
}

TEST(UnusedParameters, TheLeafCurvesCoincideWhateverTheirCO2) {
  const std::string dir = freshFolder("unused_curves_co2");
  writeFile(dir + "canopy.txt", kCanopy);
  writeFile(dir + "weather.txt", weatherText("60"));
  writeFile(dir + "parameters.txt", parameterText(""));
  // Index 8 is LeafCurves, the one row with `curves` on.
  const RunSettings s = settingsOf(kSettings[8], dir);
  const std::vector<double> curves = resultsOf(s);
  // Three blocks of 50, which the loop reads side by side; the size must hold before it indexes up
  // to 149.
  ASSERT_EQ(curves.size(), 150u);
  for (std::size_t k = 0; k < 50; ++k) {
    // Equal to the last bit, which is what lets the note say that the curves' CO2 takes no part.
    EXPECT_EQ(curves[k], curves[50 + k]) << k;
    EXPECT_EQ(curves[k], curves[100 + k]) << k;
  }
  EXPECT_EQ(unusedValues(s).names().count("curves.CO2"), 1u);
}

TEST(UnusedParameters, TheNoteAndTheRecordNameOnlyWhatTheFilesGive) {
  RunSettings s;
  s.ParameterFile = "p.txt";
  s.weatherFile = "w.txt";
  s.modelType = 2;
  s.useThermalModel = 1;
  s.useEnergyBalanceModel = 1;
  s.useStomataModel = 1;
  s.useWeatherDatafile = 1;
  // Of the four keys, g1 is used by the stomata model and so appears in neither text. Gstar is
  // named within Kmc0's reason but gets no entry of its own, because it is not among the keys
  // given.
  const UnusedValues unused = unusedValuesOfFiles(s, {"Kmc0", "Tair", "LAI", "g1"});
  // The record joins key and reason with a colon and has no file names, while the note below puts
  // the same reasons into a sentence that names both files.
  EXPECT_EQ(unusedValuesRecord(unused),
            "Kmc0: the thermal adjustment (position 26) sets Kmc, Kmo and Gstar from the leaf temperature; "
            "Tair: the leaf model takes every hour's air temperature from the weather file; "
            "LAI: no part of the model reads them; "
            "weather.RH: the stomata model and the energy balance take RH of the parameter file at every hour");
  EXPECT_EQ(unusedValuesNote(s, unused),
            "these values take no part in this run: in p.txt, Kmc0, because the thermal adjustment (position 26) "
            "sets Kmc, Kmo and Gstar from the leaf temperature; Tair, because the leaf model takes every hour's air "
            "temperature from the weather file; LAI, because no part of the model reads them; the relative humidity "
            "of w.txt (column 5), because the stomata model and the energy balance take RH of the parameter file at "
            "every hour");
  // Without the thermal adjustment the kinetic constants take a small part.
  s.useThermalModel = 0;
  // The energy balance stays on from above, which is what leaves the constants their small part.
  // With the weather file off, its humidity drops out too.
  s.useWeatherDatafile = 0;
  const UnusedValues partly = unusedValuesOfFiles(s, {"Kmc0", "Gstar"});
  // A value with a small part can still move a result, so the record of unused values stays empty
  // and only the note mentions it.
  EXPECT_EQ(unusedValuesRecord(partly), "");
  EXPECT_EQ(unusedValuesNote(s, partly),
            "Kmc0 and Gstar take only a small part: they enter only the first estimate that the energy balance's "
            "passes start from, each pass setting them from the leaf temperature");
}
