/*
 * Puts together the text of a ready-to-run TOML run file for a bundled example. The steps build on
 * each other: the name is checked, its folder is found by the canopy.txt in it, and folder and
 * stem then shape the text. That text grows in one string, table by table, with the box limits
 * read from the example's box.txt. Nothing is written to disk here; an example not found or an
 * unreadable box ends in a RunFailure.
 */
#include "app/runfiles/RunFileInit.h"

#include <sys/stat.h>

#include <fstream>

#include "app/settings/ExactNumber.h"
#include "app/outputs/Folders.h"
#include "app/settings/RunFailure.h"

// The build names its source tree; builds that compile this file outside
// the app library, such as the fuzzers', know none.
#ifndef CANOPYPS_SOURCE_DIR
#define CANOPYPS_SOURCE_DIR ""
#endif

namespace {

// The examples path must end in '/', since the name is appended directly. Only canopy.txt is
// tested, and a directory of that name does not count.
bool holdsExample(const std::string& examples, const std::string& name) {
  struct stat info;
  return stat((examples + name + "/canopy.txt").c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A TOML basic string.
std::string quoted(const std::string& text) {
  std::string q = "\"";
  // In TOML a bare quote would end the string and a backslash would start an escape, so each gets
  // a backslash before it: a"b becomes "a\"b".
  for (char c : text) q += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return q + "\"";
}

// "key = value" and its comment, the comments of a block in one column.
std::string entry(const std::string& assignment, const std::string& comment) {
  const std::size_t column = 26;
  // The '#' follows 26 characters: "day = 200" has 9, so 17 spaces are added. From 24 characters
  // on the gap is 2, and the test keeps the unsigned subtraction from wrapping round for text
  // longer than 26.
  const std::size_t pad = assignment.size() + 2 > column ? 2 : column - assignment.size();
  return assignment + std::string(pad, ' ') + "# " + comment + "\n";
}

std::string boxOf(const std::string& folder) {
  std::ifstream in(folder + "box.txt");
  double b[6];
  for (double& v : b) {
    // A file that cannot be opened fails here too, at the first number, as does one with fewer
    // than six.
    if (!(in >> v)) throw RunFailure(kExitBadFile, "cannot read the box of the example from '" + folder + "box.txt'");
  }
  // The names follow the order of the numbers in box.txt, lower then upper limit for x, y and z;
  // reordering them would give the box wrong limits without any error.
  static const char* const names[6] = {"min_x_cm", "max_x_cm", "min_y_cm", "max_y_cm", "min_z_cm", "max_z_cm"};
  std::string text;
  for (int k = 0; k < 6; ++k) text += std::string(names[k]) + " = " + exactNumber(b[k]) + "\n";
  return text;
}

}  // namespace

// The match is exact, case included. It matters before exampleRunFile, which takes every name but
// "small" for the soybean crop.
bool isBundledExample(const std::string& name) { return name == "small" || name == "soybean"; }

std::string exampleFolder(const std::string& name) {
  const std::string program = ownProgram();
  // The slash is kept: "/opt/bin/canopyps" gives "/opt/bin/". Without a slash, npos + 1 wraps to 0
  // and the result is empty, which makes the first two places below relative to the current
  // folder.
  const std::string beside = program.substr(0, program.rfind('/') + 1);
  // The first place that holds the example wins, so a copy near the program is preferred to the
  // source tree's.
  for (const std::string& examples :
       {beside + "../examples/", beside + "examples/", std::string(CANOPYPS_SOURCE_DIR) + "/examples/"}) {
    if (holdsExample(examples, name)) return absoluteFolder(examples + name);
  }
  throw RunFailure(kExitBadFile, "cannot find the bundled example '" + name + "': no examples/" + name +
                                     "/ beside the program (" + beside + ") nor in the source tree '" +
                                     CANOPYPS_SOURCE_DIR + "'");
}

// The order of the pieces carries meaning: in TOML a key belongs to the last table header above
// it, so day and hour must come before any header.
std::string exampleRunFile(const std::string& name, const std::string& folder, const std::string& stem) {
  const bool small = name == "small";
  std::string t = "# canopyps run file: ";
  t += small ? "the bundled small example, one row of two soybean plants\n"
               "# (240 facets) in a box 40 x 40 x 59.5 cm, at noon of day 200.\n"
             : "the bundled soybean row crop, 4 rows of 20 plants (19,200\n"
               "# facets), day 200 from 6 to 18 h with the light budget (about half a minute).\n";
  t += "#\n"
       "#   canopyps run " +
       stem +
       ".toml                      runs it\n"
       "#   canopyps run --print-positional " +
       stem +
       ".toml   prints the positional command it stands for\n"
       "#\n"
       "# docs/run-file.md lists every key with its unit, default and position.\n"
       "# Relative paths are taken from this file's folder. The inputs below are the\n"
       "# bundled examples, named absolutely so that this file runs from anywhere.\n"
       "\n";
  t += entry("day = 200", "day of year (position 1); a season: days = [170, 171, 172] and [season]");
  // Just one of hour and [hours] is live. The small example gets the whole [hours] table, header
  // and keys, as comments.
  if (small) {
    t += entry("hour = 12", "the single clock hour simulated (positions 2 and 15 = 0)");
    t += entry("# [hours]", "or a range of hours instead of hour (positions 15 = 1, 16 to 18)");
    t += "# start = 6\n# end = 18\n# interval = 1\n";
  } else {
    t += "\n" + entry("[hours]", "clock hours (positions 15 = 1, 16 to 18); or hour = 12 alone");
    t += "start = 6\nend = 18\ninterval = 1\n";
  }
  t += "\n" + entry("[box]", "the simulation box, cm (positions 3 to 8); the rays start at max_z_cm");
  t += boxOf(folder);
  t += "\n[tracing]\n";
  t += entry("nd_cm = 0.5", "spacing of the ray lattice, cm (position 9)");
  // Entries that begin with "# " are comments to TOML and change nothing until the mark is
  // removed.
  t += entry("# random = \"stream\"", "--random: \"rand\" (the default: the reference model's draws) or \"stream\"");
  t += entry("# seed = 1", "--seed (stream mode)");
  t += entry("# threads = 0", "--threads (stream mode; 0: every core)");
  t += entry("# repeats = 4", "--repeats (stream mode)");
  t += entry("# sky = \"isotropic\"", "--sky: \"uniform\" (the default), \"isotropic\" or \"overcast\"");
  t += entry("# soil_reflectance = 0.1", "--soil-reflectance, 0 to 1");
  t += "\n[canopy]\n";
  // Inputs get the folder, which must end in '/', put in front; the outputs further down are bare
  // names made from the stem.
  t += entry("file = " + quoted(folder + "canopy.txt"), "the canopy model file (position 10)");
  t += entry("layout = 2", "the canopy file's layout, 1 to 4 (position 14)");
  t += entry("# leaf_transmittance = 0", "layout 3 only (position 12)");
  t += entry("# leaf_reflectance = 0", "layout 3 only (position 13)");
  t += entry("# plant_file = " + quoted(folder + "canopy.plants.csv"),
             "the plant of every facet line (--plant-file; default: this one when it exists)");
  t += "\n[leaf]\n";
  t += "# Values of the parameter file that these switches leave unread take no part\n"
       "# (the run's note and record list them): with thermal, Kmc0, Kmo0 and Gstar\n"
       "# (set from the leaf temperature); with neither stomata nor energy_balance,\n"
       "# RH, g0 and g1; without nitrogen_profile, DOY_start, DOY_interval and Kn;\n"
       "# KtList and KrList but in canopy layout 4; and in every run windSpeed (the\n"
       "# energy balance's aerodynamic resistance is fixed), longitude, LAI,\n"
       "# ratioVerticaltoHorizontal, species, cultivar and stage.\n";
  t += entry("parameter_file = " + quoted(folder + "parameters.txt"), "the parameter file (position 20)");
  t += entry("nitrogen_profile = false", "Vcmax and Jmax from the day lists (position 21)");
  t += entry("kn_profile = false", "with nitrogen_profile: lower with depth (position 22)");
  // Written out as true, like thermal and stomata below, because the key table gives false as the
  // default of all three.
  t += entry("energy_balance = true", "leaf temperature from the energy balance (position 25)");
  t += entry("thermal = true", "temperature adjustment of the leaf parameters (position 26)");
  t += entry("stomata = true", "stomatal conductance and intercellular CO2 (position 27)");
  t += "\n" + entry("[climate]", "computed (position 23 = 0) unless a weather file is named");
  t += "# Computed, the hourly air temperature is printed but the leaf model takes Tair\n"
       "# of the parameter file at every hour: AnnuMeanTemperature, AmpAnnuTemperature,\n"
       "# MeanAmpDailyTemp, MaxAmpDailyTemp and DayStart take no part. A weather file\n"
       "# gives every hour's light and air temperature (Tair and AtmosphericTransmittance\n"
       "# then take no part); its relative humidity (column 5) takes none: the leaf model\n"
       "# takes RH of the parameter file.\n";
  t += entry("# weather_file = " + quoted(folder + "weather.txt"), "positions 23 = 1 and 24");
  t += entry("# air_temperature = \"hourly\"", "--air-temperature: the leaf model takes the computed hour's air");
  t += "\n" + entry("[outputs]", "paths from this file's folder");
  t += entry("table = " + quoted(stem + ".txt"), "the facet result table (position 11)");
  t += entry("totals = " + quoted(stem + "_totals.csv"),
             "canopy totals per hour, the day's in " + stem + "_totals.daily.csv (--totals)");
  // This output alone depends on the example: the budget is live for soybean, but a comment for
  // small.
  t += entry(std::string(small ? "# " : "") + "budget = " + quoted(stem + "_budget.txt"),
             "the light budget of every hour (--budget)");
  t += entry("# long = " + quoted(stem + "_long.csv"), "one CSV row per facet and hour (--long)");
  t += entry("# web = " + quoted(stem + ".html"), "the canopy as a web page to turn hour by hour (canopyps-view web)");
  t += entry("# leaves = " + quoted(stem + "_leaves.csv"), "every leaf per hour, and the day's (--leaves)");
  t += entry("# plants = " + quoted(stem + "_plants.csv"), "every plant per hour, and the day's (--plants)");
  t += entry("# profile = " + quoted(stem + "_profile.csv"), "layers by height and leaf area index (--profile)");
  t += entry("# curves = " + quoted(stem + "_curves.txt"), "the leaf curves instead (positions 28 = 1 and 29)");
  t += "\n[console]\n";
  t += entry("silence = false", "true: no progress messages (position 19)");
  t += entry("# progress = true", "the progress line even when standard error is no terminal (--progress)");
  return t;
}
