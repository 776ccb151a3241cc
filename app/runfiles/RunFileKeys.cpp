/*
 * Holds the keys a run file may use as one constant table and answers questions about it by
 * scanning its rows. An exact lookup gives the row of a dotted name; for a name without a row, a
 * second search proposes a key, first by the same last part in another table, then by spelling
 * within the same table. A separate switch puts each kind of value into words for messages.
 * Nothing here changes after start-up, so the calls share no state but the table.
 */
#include "app/runfiles/RunFileKeys.h"

#include <cstddef>

#include "shared/EditDistance.h"

namespace {

using K = RunKeyKind;

// Each row gives name, kind, unit, fallback, standsFor and meaning, in that order, with "" where
// there is nothing to say. A table has a row of its own besides those of its keys: "box" as well
// as "box.min_x_cm". Ranges such as "1-4" are only text; no function here tests a value against
// them. Row order matters to closestRunFileKey, which takes the earlier of two equal candidates,
// so a bare "budget" is answered with "outputs.budget" and not "season.budget".
const RunFileKey kKeys[] = {
    {"day", K::Integer, "day of year, 1-366", "required (or days)", "position 1", "the simulated day"},
    {"days", K::Days, "days of year", "one run: day", "position 1 of each run",
     "a season: days = [170, 171] or days = {from = 170, to = 200, step = 1}"},
    {"hour", K::Real, "clock hour, 0-24", "required (or [hours])", "positions 2 and 15 = 0",
     "the single hour simulated"},
    {"hours", K::Table, "", "", "position 15 = 1", "a range of hours instead of hour"},
    {"hours.start", K::Real, "clock hour, 0-24", "required", "position 16 (and 2)", "the first simulated hour"},
    {"hours.end", K::Real, "clock hour, 0-24, not before start", "required", "position 17",
     "the last simulated hour, if on the step"},
    {"hours.interval", K::Real, "hours, > 0", "1", "position 18", "the step between simulated hours"},
    {"box", K::Table, "", "", "positions 3 to 8", "the simulation box"},
    {"box.min_x_cm", K::Real, "cm", "required", "position 3", "lower x of the box"},
    {"box.max_x_cm", K::Real, "cm", "required", "position 4", "upper x of the box"},
    {"box.min_y_cm", K::Real, "cm", "required", "position 5", "lower y of the box"},
    {"box.max_y_cm", K::Real, "cm", "required", "position 6", "upper y of the box"},
    {"box.min_z_cm", K::Real, "cm", "required", "position 7", "lower z of the box"},
    {"box.max_z_cm", K::Real, "cm", "required", "position 8", "upper z of the box, where the rays start"},
    {"canopy", K::Table, "", "", "", "the canopy model file"},
    {"canopy.file", K::Path, "path", "required (or canopy.by_day)", "position 10", "the canopy model file"},
    {"canopy.by_day", K::DayFiles, "days to paths", "none: canopy.file every day", "positions 3 to 8 and 10",
     "a canopy from each day on: by_day = { 150 = \"early.txt\", 170 = { file = \"late.txt\", box_file = "
     "\"late_box.txt\" } }"},
    {"canopy.layout", K::Integer, "1-4", "required", "position 14", "the layout of the canopy file"},
    {"canopy.leaf_transmittance", K::Real, "fraction", "0", "position 12", "leaf transmittance (layout 3 only)"},
    {"canopy.leaf_reflectance", K::Real, "fraction", "0", "position 13", "leaf reflectance (layout 3 only)"},
    {"canopy.plant_file", K::Path, "path", "the file beside the canopy file, if any: one plant", "--plant-file",
     "the plant of every facet line of the canopy file"},
    {"leaf", K::Table, "", "", "", "the leaf parameters and the leaf model's switches"},
    {"leaf.parameter_file", K::Files, "path", "required", "position 20",
     "the parameter file; in a season a list or a table of them, one scenario each"},
    {"leaf.nitrogen_profile", K::Boolean, "true/false", "false", "position 21",
     "Vcmax and Jmax from the day lists instead of by leaf number"},
    {"leaf.kn_profile", K::Boolean, "true/false", "false", "position 22",
     "with nitrogen_profile: lower Vcmax and Jmax with depth"},
    {"leaf.energy_balance", K::Boolean, "true/false", "false", "position 25",
     "leaf temperature from the energy balance"},
    {"leaf.thermal", K::Boolean, "true/false", "false", "position 26", "temperature adjustment of the leaf parameters"},
    {"leaf.stomata", K::Boolean, "true/false", "false", "position 27", "stomatal conductance and intercellular CO2"},
    {"climate", K::Table, "", "", "", "the climate: computed, or from a weather data file"},
    {"climate.weather_file", K::Files, "path", "none: computed climate", "positions 23 = 1 and 24",
     "the weather data file; in a season a list or a table of them, one scenario each"},
    {"climate.air_temperature", K::Word, "\"hourly\" or \"parameter\"",
     "hourly with a weather file, else parameter", "--air-temperature",
     "the leaf model's air: the climate's hour, or the parameter file's Tair at every hour"},
    {"tracing", K::Table, "", "", "", "the ray lattices and the random draws"},
    {"tracing.nd_cm", K::Real, "cm, > 0", "required", "position 9", "the spacing of the ray lattice"},
    {"tracing.random", K::Word, "\"rand\" or \"stream\"", "\"rand\"", "--random", "the random mode"},
    {"tracing.seed", K::Integer, "0-4294967295", "1", "--seed", "the streams' seed (stream mode)"},
    {"tracing.threads", K::Integer, "0-4096", "1", "--threads", "tracing threads (0: every core; the rand mode uses at most 4)"},
    {"tracing.repeats", K::Integer, "1-1000", "1", "--repeats", "stream mode: trace every hour this many times"},
    {"tracing.engine", K::Word, "\"grid\" or \"bvh\"", "\"bvh\" where built", "--engine",
     "stream mode's ray engine"},
    {"tracing.sky", K::Word, "\"uniform\", \"isotropic\" or \"overcast\"", "\"uniform\"", "--sky",
     "the directions of the diffuse lattice"},
    {"tracing.soil_reflectance", K::Real, "fraction, 0-1", "0", "--soil-reflectance",
     "the ground reflects this share of the light reaching it"},
    {"tracing.bands", K::Word, "\"par\" or \"par,nir\"", "\"par\"", "--bands",
     "stream mode: the near-infrared traced too, for the leaves' energy balance"},
    {"tracing.soil_nir_reflectance", K::Real, "fraction, 0-1", "0.25", "--soil-nir-reflectance",
     "with the near-infrared: the ground reflects this share of it"},
    {"outputs", K::Table, "", "", "", "the outputs of a single run"},
    {"outputs.table", K::Path, "path", "required (but with curves)", "position 11", "the facet result table"},
    {"outputs.curves", K::Path, "path", "none: the facet run", "positions 28 = 1 and 29",
     "the leaf response curves instead of the facet run"},
    {"outputs.budget", K::Path, "path", "none", "--budget", "the light budget of every hour"},
    {"outputs.spread", K::Path, "path", "none", "--spread", "the standard error of every facet-hour's PPFD"},
    {"outputs.long", K::Path, "path", "none", "--long", "one CSV row per facet and hour"},
    {"outputs.totals", K::Path, "path", "none", "--totals", "the canopy totals per hour (and the day's) as CSV"},
    {"outputs.web", K::Path, "path", "none", "canopyps-view web", "the canopy as a web page, to turn hour by hour"},
    {"outputs.leaves", K::Path, "path", "none", "--leaves", "every leaf of every plant per hour (and the day's) as CSV"},
    {"outputs.plants", K::Path, "path", "none", "--plants", "every plant per hour (and the day's) as CSV"},
    {"outputs.profile", K::Path, "path", "none", "--profile",
     "the layers by height and by leaf area index from the top, per hour, as CSV"},
    {"profile", K::Table, "", "", "", "how outputs.profile cuts the canopy into layers"},
    {"profile.layers", K::Integer, "1-10000", "10", "--layers", "height layers from the floor to the highest leaf"},
    {"profile.layer_thickness_cm", K::Real, "cm, > 0", "none: by profile.layers", "--layer-thickness",
     "height layers this thick instead"},
    {"profile.lai_step", K::Real, "leaf area index, > 0", "0.5", "--lai-step",
     "the leaf area index of each layer from the top"},
    {"console", K::Table, "", "", "", "what the run prints"},
    {"console.silence", K::Boolean, "true/false", "false", "position 19", "no progress messages"},
    {"console.progress", K::Boolean, "true/false", "false", "--progress",
     "the progress line even when standard error is no terminal"},
    {"season", K::Table, "", "", "", "many runs: every day of days for every scenario"},
    {"season.folder", K::Path, "path", "required", "", "the folder of the season's outputs"},
    {"season.jobs", K::Integer, "0-4096", "0: every core", "", "runs at once on this machine"},
    {"season.budget", K::Boolean, "true/false", "false", "--budget", "each run's light budget too"},
    {"season.spread", K::Boolean, "true/false", "false", "--spread", "each run's spread table too"},
    {"season.long", K::Boolean, "true/false", "false", "--long", "each run's long table too"},
};

}  // namespace

// The name must match in full, case and table included: "nd_cm" finds nothing, "tracing.nd_cm"
// does. The pointer leads into the constant table, so it stays valid for the whole run and must
// not be freed.
const RunFileKey* runFileKey(const std::string& name) {
  for (const RunFileKey& key : kKeys) {
    if (name == key.name) return &key;
  }
  return nullptr;
}

namespace {

// The part before the last dot: "box" for "box.min_x_cm", and empty for a top-level name such as
// "day" or "box" itself.
std::string tableOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// The part after the last dot, or the whole name when it has none, so that a key written without
// its table can still be compared.
std::string lastPart(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

// Meant for names that runFileKey does not find. A valid "outputs.budget" would be answered with
// "season.budget", because the first pass skips the name itself and goes on to the next row with
// the same last part.
std::string closestRunFileKey(const std::string& name) {
  // The right key in the wrong table ("nd_cm" at the top for "tracing.nd_cm").
  for (const RunFileKey& key : kKeys) {
    // This also catches a misspelt table with a correct key: "bx.min_x_cm" gives "box.min_x_cm".
    // It returns at once, so a shared last part outranks any likeness in spelling.
    if (lastPart(key.name) == lastPart(name) && name != key.name) return key.name;
  }
  // A misspelling within the table.
  std::string best;
  // One more than the largest distance accepted: 3 passes, 4 does not. "box.min_x" lacks the three
  // characters "_cm" and so still reaches "box.min_x_cm".
  std::size_t bestDistance = 4;
  for (const RunFileKey& key : kKeys) {
    // Past this test both names have the same table part, so the distance comes from the key
    // alone. A name with both table and key misspelt is left without a suggestion.
    if (tableOf(key.name) != tableOf(name)) continue;
    const std::size_t d = editDistance(name, key.name);
    // Strictly less, so the earlier row keeps a tie. "hous" is one edit from both "hour" and
    // "hours": "hour" comes first and lowers the limit to 1, and "hours" no longer passes.
    if (d < bestDistance) {
      best = key.name;
      bestDistance = d;
    }
  }
  // Still empty when no row came within the limit.
  return best;
}

// The texts are string literals, so the caller may keep the pointer and frees nothing. The switch
// has no default, which lets a compiler warn when a new kind is added without its text.
const char* runKeyKindText(RunKeyKind kind) {
  switch (kind) {
    case K::Table:
      return "a table of keys";
    case K::Integer:
      return "a whole number";
    case K::Real:
      return "a number";
    case K::Boolean:
      return "true or false";
    case K::Word:
      return "a quoted word";
    case K::Path:
      return "a file name in quotes";
    case K::Days:
      return "a list of days or a table {from, to}";
    case K::Files:
      return "a file name in quotes (in a season also a list or a table of them)";
    case K::DayFiles:
      return "a table from days to file names";
  }
  // Reached only by a value that is none of the named kinds; it gives an empty text, not a null
  // pointer.
  return "";
}
