/*
 * Works out from the run's switches which input values are left unread, and words that for the
 * user. switchesOf reduces the settings to flags, and one of two builders, for the leaf curves or
 * for a run over facets, lists groups of names that share a reason. unusedValuesOfFiles then
 * narrows the groups to what the files give, and two writers turn the result into a sentence for
 * the note or a compact record. The names are plain strings, matched by spelling throughout.
 */
#include "app/warnings/UnusedParameters.h"

#include <algorithm>

namespace {

// The switches as the leaf model reads them: the first two are on when not
// 0, the other three only when they equal 1 (physiology/LeafPS.h).
struct Switches {
  // dayLists and knProfile come from two settings, but knProfile can be true only when dayLists
  // is: the nitrogen profile works on the day lists.
  bool curves, weather, thermal, energyBalance, stomata, dayLists, knProfile;
  int layout;
  bool hourlyAir;  // the leaf model takes the climate's hourly air, not Tair
  bool nirBand;    // --bands par,nir
};

// The values are matched to the fields of Switches by position, so a field added there needs its
// value at the same place here. Swapping two of the flags would still compile.
Switches switchesOf(const RunSettings& s) {
  return {s.useLeafCurves == 1,        s.useWeatherDatafile == 1, s.useThermalModel == 1,
          s.useEnergyBalanceModel == 1, s.useStomataModel == 1,   s.useN_profile_Vcmax_Jmax != 0,
          s.useN_profile_Vcmax_Jmax != 0 && s.useKn_profile != 0, s.modelType, leafTakesHourlyAir(s),
          s.nirBand};
}

// Named in both climate branches of facetRunGroups, under a different reason in each; the branches
// exclude one another, so a key is not reported twice.
const std::vector<std::string> kTemperatureCycle = {"AnnuMeanTemperature", "AmpAnnuTemperature", "MeanAmpDailyTemp",
                                                    "MaxAmpDailyTemp", "DayStart"};
const std::vector<std::string> kKeptOnly = {"longitude", "LAI", "ratioVerticaltoHorizontal",
                                            "species",   "cultivar", "stage"};
const char* const kKeptOnlyWhy = "no part of the model reads them";
const char* const kWindWhy = "the energy balance takes a fixed aerodynamic resistance of 50 s m-1";

// Meant for layouts other than 4; the caller tests that first.
std::string layoutWhy(int layout) {
  return "only canopy layout 4 reads them, and position 14 gives layout " + std::to_string(layout);
}

// The leaf curves run the Farquhar model alone, on leaf 1 at a fixed PPFD
// sweep: no climate, no canopy optics and none of the switches.
std::vector<UnusedGroup> curvesGroups(const Switches& on) {
  // A key stands in one group only, so the note gives it a single reason. Keep that when adding
  // one: names() would hide a duplicate, but the note and the record would print it twice.
  std::vector<UnusedGroup> g = {
      {{"Tair", "RH", "g0", "g1", "windSpeed"},
       "the leaf curves (position 28) run the Farquhar model alone, without the stomata model, the energy "
       "balance or the thermal adjustment"},
      {{"AnnuMeanTemperature", "AmpAnnuTemperature", "MeanAmpDailyTemp", "MaxAmpDailyTemp", "DayStart",
        "AtmosphericTransmittance", "solarTimeNoon", "latitude"},
       "the leaf curves read no climate"},
      {{"DOY_start", "DOY_interval", "Kn"}, "the leaf curves take Vcmax and Jmax of leaf number 1"},
      {{"KtList", "KrList", "NirKtList", "NirKrList"}, "the leaf curves read no canopy optics"},
      {kKeptOnly, kKeptOnlyWhy},
      {{"curves.CO2"},
       "without the stomata model Ci stays 0.7 Ca of the parameter file, so the three curves coincide"},
  };
  // Without a weather file there is nothing to name, and later filtering would not drop this
  // entry, since file values pass keepGiven unconditionally.
  if (on.weather) g.push_back({{"weather"}, "the leaf curves read no climate"});
  return g;
}

// Tests the switches one after the other and adds a group wherever a setting leaves keys unread.
// The order of the tests is the order of the reasons in the note and the record.
std::vector<UnusedGroup> facetRunGroups(const Switches& on) {
  std::vector<UnusedGroup> g;
  if (on.thermal) {
    g.push_back({{"Kmc0", "Kmo0", "Gstar"},
                 "the thermal adjustment (position 26) sets Kmc, Kmo and Gstar from the leaf temperature"});
  }
  g.push_back({{"windSpeed"}, kWindWhy});
  // Both models must be off: as soon as one of them runs, RH, g0 and g1 are no longer listed.
  if (!on.stomata && !on.energyBalance) {
    g.push_back({{"RH", "g0", "g1"},
                 "neither the stomata model (position 27) nor the energy balance (position 25) runs, so gs "
                 "stays 500 mmol m-2 s-1 and Ci 0.7 Ca"});
  }
  // The leaf model's air: the climate's hour (the weather file's, or the
  // computed course with --air-temperature hourly), or Tair at every hour.
  if (on.hourlyAir) {
    g.push_back({{"Tair"}, on.weather ? "the leaf model takes every hour's air temperature from the weather file"
                                      : "the leaf model takes every hour's air temperature from the computed "
                                        "climate (--air-temperature hourly)"});
  }
  // Three cases for the temperature cycle. With a weather file its five keys and
  // AtmosphericTransmittance are unused; with the computed climate and a fixed Tair the five keys
  // alone are, as the transmittance still shapes the light; with the computed climate and hourly
  // air none is, because the cycle then reaches the leaf model.
  if (on.weather) {
    std::vector<std::string> climate = kTemperatureCycle;
    climate.push_back("AtmosphericTransmittance");
    g.push_back({climate, "the weather file (position 23) gives the hours' light and air temperature"});
  } else if (!on.hourlyAir) {
    g.push_back({kTemperatureCycle,
                 "the computed climate's hourly air temperature, printed as its 'Tair:' lines, is not given to "
                 "the leaf model, which takes Tair at every hour (--air-temperature hourly gives it)"});
  }
  // Reading by leaf number makes Kn idle as well, so its own group is needed only when the day
  // lists are on and the profile is off.
  if (!on.dayLists) {
    g.push_back({{"DOY_start", "DOY_interval", "Kn"},
                 "Vcmax and Jmax are read by leaf number (position 21 is 0), not from the day lists"});
  } else if (!on.knProfile) {
    g.push_back({{"Kn"}, "the nitrogen profile (position 22) is off"});
  }
  if (on.layout != 4) g.push_back({{"KtList", "KrList"}, layoutWhy(on.layout)});
  if (!on.nirBand) {
    g.push_back({{"NirKtList", "NirKrList"}, "the near-infrared band is off (--bands par,nir traces it)"});
  }
  g.push_back({kKeptOnly, kKeptOnlyWhy});
  if (on.weather) {
    g.push_back({{"weather.RH"},
                 "the stomata model and the energy balance take RH of the parameter file at every hour"});
  }
  return g;
}

// These names are not parameter keys, so they are not looked up among the keys set; the builders
// add the weather ones only for a run with a weather file.
bool isFileValue(const std::string& name) { return name == "weather" || name == "weather.RH" || name == "curves.CO2"; }

// The group with only the names the files give; an empty group is dropped.
void keepGiven(UnusedGroup& group, const std::set<std::string>& keysSet) {
  // Keeps the remaining names in their order. With Kmc0 and Gstar set but Kmo0 not, the group
  // becomes Kmc0, Gstar.
  group.names.erase(std::remove_if(group.names.begin(), group.names.end(),
                                   [&](const std::string& n) { return !isFileValue(n) && keysSet.count(n) == 0; }),
                    group.names.end());
}

// "Kmc0, Kmo0 and Gstar", with the file values named as a reader knows them.
std::string namesText(const std::vector<std::string>& names, const RunSettings& s) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    std::string name = names[k];
    if (name == "weather.RH") name = "the relative humidity of " + s.weatherFile + " (column 5)";
    if (name == "weather") name = "the weather file " + s.weatherFile + " (position 24)";
    if (name == "curves.CO2") name = "the curves' CO2 of 100, 370 and 550 umol mol-1";
    // The first name is tested before the last, so a single name gets no "and". Two names give "A
    // and B", three give "A, B and C".
    text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + name;
  }
  return text;
}

}  // namespace

// Leaves out partly on purpose: those keys still influence the run's first estimate, so they do
// not count as unused.
std::set<std::string> UnusedValues::names() const {
  std::set<std::string> all;
  for (const UnusedGroup& g : groups) all.insert(g.names.begin(), g.names.end());
  return all;
}

UnusedValues unusedValues(const RunSettings& s) {
  const Switches on = switchesOf(s);
  UnusedValues unused;
  // The leaf curves take precedence over the other switches: with them on, the facet run's groups
  // are not built at all.
  unused.groups = on.curves ? curvesGroups(on) : facetRunGroups(on);
  // The balance's first pass evaluates the leaf before any thermal
  // adjustment; every later pass adjusts them to the leaf temperature.
  if (!on.curves && on.energyBalance && !on.thermal) {
    unused.partly = {{"Kmc0", "Kmo0", "Gstar"},
                     "they enter only the first estimate that the energy balance's passes start from, each pass "
                     "setting them from the leaf temperature"};
  }
  return unused;
}

UnusedValues unusedValuesOfFiles(const RunSettings& s, const std::set<std::string>& keysSet) {
  UnusedValues unused = unusedValues(s);
  for (UnusedGroup& g : unused.groups) keepGiven(g, keysSet);
  // Groups emptied by the filter must go before the note is written, because it looks at the first
  // name of each group.
  unused.groups.erase(std::remove_if(unused.groups.begin(), unused.groups.end(),
                                     [](const UnusedGroup& g) { return g.names.empty(); }),
                      unused.groups.end());
  // partly may lose its names here but keeps its reason, so test its names, not why, to see
  // whether it applies.
  keepGiven(unused.partly, keysSet);
  return unused;
}

// Expects groups with at least one name, as both functions above deliver them.
std::string unusedValuesNote(const RunSettings& s, const UnusedValues& unused) {
  // The parameter file's keys first, under its name; then the weather
  // file's and the curves' own values, which name themselves.
  std::string parameters, others;
  for (const UnusedGroup& g : unused.groups) {
    // The first name decides for the whole group, so a group must not mix parameter keys with file
    // values.
    std::string& part = isFileValue(g.names.front()) ? others : parameters;
    part += (part.empty() ? "" : "; ") + namesText(g.names, s) + ", because " + g.why;
  }
  const std::string partly =
      unused.partly.names.empty() ? std::string()
                                  : namesText(unused.partly.names, s) + " take only a small part: " + unused.partly.why;
  // With no unused group the text is the partly sentence alone, or empty when that has no names
  // either.
  if (parameters.empty() && others.empty()) return partly;
  std::string text = "these values take no part in this run";
  if (!parameters.empty()) text += ": in " + s.ParameterFile + ", " + parameters;
  if (!others.empty()) text += (parameters.empty() ? ": " : "; ") + others;
  if (!partly.empty()) text += "; and " + partly;
  return text;
}

// Uses the bare names, such as weather.RH, where the note spells them out, and omits partly.
std::string unusedValuesRecord(const UnusedValues& unused) {
  std::string text;
  for (const UnusedGroup& g : unused.groups) {
    std::string names;
    for (const std::string& n : g.names) names += (names.empty() ? "" : " ") + n;
    text += (text.empty() ? "" : "; ") + names + ": " + g.why;
  }
  return text;
}
