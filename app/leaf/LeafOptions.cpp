/*
 * Turns the words of a command line into LeafOptions, and those into the parameters and leaf
 * choice the model is run with. readLeafOption takes one option at a time and moves the index onto
 * the option's value, so a caller can try its own options when it returns false.
 * loadLeafParameters then checks how the options combine, reads the file, lays the given
 * conditions over it and tests the leaves against the lists. capacityEntry relies on the day put
 * in there, so it needs the parameters loadLeafParameters returned. A bad option ends in the
 * refused-command-line status, a bad parameter file in the bad-file status.
 */
#include "app/leaf/LeafOptions.h"

#include <cmath>
#include <sstream>

#include "app/settings/RunFailure.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"
#include "shared/TextWords.h"

const char* const kLeafOptionsHelp =
    "  --parameters FILE    the parameter file (required)\n"
    "  --leaf N             leaf number whose VcmaxList/JmaxList entry is used (default 1)\n"
    "  --depth D            leaf area index above the leaf, for --kn-profile (default 0)\n"
    "  --day DOY --day-lists  capacities from the day lists at day DOY (position 21 on)\n"
    "  --kn-profile         with --day-lists, lowered by exp(-Kn depth) (position 22 on)\n"
    "  --stomata --thermal --energy-balance   the leaf model's switches (positions 27, 26, 25)\n"
    "  --Ca X --Tair X --RH X   ambient CO2 (umol mol-1), air temperature (C), humidity (%)\n"
    "                       in place of the parameter file's\n";

void refuseLeafCommand(const std::string& reason) { throw RunFailure(kExitRefusedCommandLine, reason); }

// An empty word counts as missing. On return i stands on the value, not after it, so the caller's
// own step to the next word is still needed.
std::string optionWord(const std::vector<std::string>& words, std::size_t& i) {
  if (i + 1 >= words.size() || words[i + 1].empty()) refuseLeafCommand("option " + words[i] + " needs a value after it");
  return words[++i];
}

double optionNumber(const std::vector<std::string>& words, std::size_t& i) {
  // Copied before optionWord moves i; afterwards words[i] is the value, and the message would name
  // that in place of the option.
  const std::string option = words[i];
  const std::string word = optionWord(words, i);
  double value = 0;
  if (!parseFiniteReal(word, value)) {
    refuseLeafCommand("option " + option + " needs a finite number, not '" + printableWord(word) + "'");
  }
  return value;
}

std::vector<double> numberList(const std::string& option, const std::string& text) {
  std::vector<double> values;
  std::istringstream in(text);
  std::string item;
  // A trailing comma adds no item: "1,2," gives two values. Empty text gives none and is caught by
  // the check after the loop.
  while (std::getline(in, item, ',')) {
    double value = 0;
    if (!parseFiniteReal(item, value)) {
      refuseLeafCommand("option " + option + " needs numbers separated by commas, not '" + printableWord(text) + "'");
    }
    values.push_back(value);
  }
  if (values.empty()) refuseLeafCommand("option " + option + " needs at least one number");
  return values;
}

namespace {

std::vector<int> leafNumbers(const std::string& text) {
  std::vector<int> leaves;
  for (double v : numberList("--leaf", text)) {
    // Checked as a double before the cast: 2.5 fails the floor test, and the upper bound keeps the
    // value within int.
    if (v < 1 || v > 1e6 || v != std::floor(v)) {
      refuseLeafCommand("option --leaf needs leaf numbers of 1 or more, not '" + printableWord(text) + "'");
    }
    leaves.push_back(static_cast<int>(v));
  }
  return leaves;
}

}  // namespace

bool readLeafOption(const std::vector<std::string>& words, std::size_t& i, LeafOptions& o) {
  const std::string& w = words[i];
  if (w == "--parameters") {
    o.parameterFile = optionWord(words, i);
  } else if (w == "--leaf") {
    o.leaves = leafNumbers(optionWord(words, i));
  } else if (w == "--depth") {
    o.depth = optionNumber(words, i);
  } else if (w == "--day") {
    const double day = optionNumber(words, i);
    // Negative whole days pass here; the bound only keeps the cast to int defined.
    if (day != std::floor(day) || std::fabs(day) > 1e6) refuseLeafCommand("option --day needs a whole day of the year");
    o.day = static_cast<int>(day);
  } else if (w == "--day-lists") {
    o.dayLists = true;
  } else if (w == "--kn-profile") {
    o.knProfile = true;
  } else if (w == "--stomata") {
    o.stomata = true;
  } else if (w == "--thermal") {
    o.thermal = true;
  } else if (w == "--energy-balance") {
    o.energyBalance = true;
  } else if (w == "--Ca") {
    o.Ca = optionNumber(words, i);
  } else if (w == "--Tair") {
    o.Tair = optionNumber(words, i);
  } else if (w == "--RH") {
    o.RH = optionNumber(words, i);
  } else {
    return false;
  }
  return true;
}

InputParameters loadLeafParameters(const LeafOptions& o, Log& log) {
  if (o.parameterFile.empty()) refuseLeafCommand("a parameter file is needed: --parameters FILE");
  // Tested before the file is opened, so a wrong combination of options is reported as such even
  // when the file is bad too.
  if (o.knProfile && !o.dayLists) refuseLeafCommand("--kn-profile needs --day-lists: the profile lowers the day lists' capacities");
  InputParameters p;
  const InputParameters::LoadReport report = p.loadReporting(o.parameterFile, log);
  if (!report.opened) {
    throw RunFailure(kExitBadFile, "cannot open parameter file '" + o.parameterFile + "': " + report.reason);
  }
  if (report.readErrorLine != 0) {
    throw RunFailure(kExitBadFile, o.parameterFile + ":" + std::to_string(report.readErrorLine) +
                                       ": read error; the parameter file could not be read to its end");
  }
  // Without this stop the run would go on with the initial values of InputParameters, as though
  // the file had set them.
  if (report.linesApplied == 0) {
    throw RunFailure(kExitBadFile, "parameter file '" + o.parameterFile +
                                       "' sets no parameter: no line holds a known key and its value");
  }
  // NaN marks a condition that was not given, and NaN compares unequal even to itself, hence
  // isfinite.
  if (std::isfinite(o.Ca)) p.Ca = o.Ca;
  if (std::isfinite(o.Tair)) p.Tair = o.Tair;
  if (std::isfinite(o.RH)) p.RH = o.RH;
  // Put in without a test, unlike the conditions above: without --day it becomes 0, whatever the
  // file holds.
  p.DOY = o.day;
  for (int leaf : o.leaves) {
    std::string error;
    // Runs last, on the parameters as the model will see them. One leaf without an entry refuses
    // the whole list.
    if (!LeafPS::check_leaf_entries(leaf, p, o.dayLists ? 1 : 0, error)) {
      throw RunFailure(kExitBadFile, o.parameterFile + ": " + error);
    }
  }
  return p;
}

LeafChoice leafChoice(const LeafOptions& o, int leafID) {
  LeafChoice c;
  c.leafID = leafID;
  c.depth = o.depth;
  c.useKn_profile = o.knProfile ? 1 : 0;
  c.useN_profile_Vcmax_Jmax = o.dayLists ? 1 : 0;
  c.how.stomata = o.stomata;
  c.how.thermal = o.thermal;
  c.how.energyBalance = o.energyBalance;
  return c;
}

// With day lists the entry follows from the parameters alone and leafID plays no part. Otherwise
// leaf 1 reads entry 0; leafID must be at least 1, since 0 would wrap to a huge index.
std::size_t capacityEntry(const LeafOptions& o, const InputParameters& parameters, int leafID) {
  if (o.dayLists) return static_cast<std::size_t>(PSparameters::dayIndex(parameters));
  return static_cast<std::size_t>(leafID - 1);
}
