#include "app/CommandLine.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "app/RunFailure.h"

const char* const kUsageLine =
    "d h min_x max_x y y z z nd Model out leaf_t r modelType(1,2,3) isWholeDay(0,1) startHour endHour "
    "intervalHour silence ParameterFile useN_profile_Vcmax_Jmax useWeatherDatafile weatherFile "
    "useEnergyBalanceModel useThermalModel useStomataModel";
const char* const kShortUsageLine =
    "d h min_x max_x y y z z nd Model out leaf_t r modeltype(1,2,3) isWholeDay(0,1) startHour endHour "
    "intervalHour silence ParameterFile useN_profile_Vcmax_Jmax useWeatherDatafile weatherFile "
    "useEnergyBalanceModel useThermalModel useStomataModel";

int parseIntArgument(const char* text) {
  // glibc's atoi is (int) strtol; calling strtol keeps out-of-range text defined.
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

double parseRealArgument(const char* text) { return std::strtod(text, nullptr); }

namespace {

// The positional arguments in order, position 1 first: each one's name and
// the field it sets, read as atoi (int) or atof (double) reads it, or taken
// as text. `when` names an int field that must be 1 for the position to be
// read at all (the weather file, the curves file).
struct Position {
  const char* name;
  int RunSettings::*integer;
  double RunSettings::*real;
  std::string RunSettings::*text;
  int RunSettings::*when;
};

const Position kPositions[] = {
    {"d", &RunSettings::d, nullptr, nullptr, nullptr},
    {"h", nullptr, &RunSettings::h, nullptr, nullptr},
    {"min_x", nullptr, &RunSettings::min_x, nullptr, nullptr},
    {"max_x", nullptr, &RunSettings::max_x, nullptr, nullptr},
    {"min_y", nullptr, &RunSettings::min_y, nullptr, nullptr},
    {"max_y", nullptr, &RunSettings::max_y, nullptr, nullptr},
    {"min_z", nullptr, &RunSettings::min_z, nullptr, nullptr},
    {"max_z", nullptr, &RunSettings::max_z, nullptr, nullptr},
    {"nd", nullptr, &RunSettings::nd, nullptr, nullptr},
    {"Model", nullptr, nullptr, &RunSettings::Model, nullptr},
    {"out", nullptr, nullptr, &RunSettings::out, nullptr},
    {"leaf_t", nullptr, &RunSettings::leaf_t, nullptr, nullptr},
    {"r", nullptr, &RunSettings::r, nullptr, nullptr},
    {"modelType", &RunSettings::modelType, nullptr, nullptr, nullptr},
    {"isWholeDay", &RunSettings::isWholeDay, nullptr, nullptr, nullptr},
    {"startHour", nullptr, &RunSettings::startHour, nullptr, nullptr},
    {"endHour", nullptr, &RunSettings::endHour, nullptr, nullptr},
    {"intervalHour", nullptr, &RunSettings::intervalHour, nullptr, nullptr},
    {"silence", &RunSettings::silence, nullptr, nullptr, nullptr},
    {"ParameterFile", nullptr, nullptr, &RunSettings::ParameterFile, nullptr},
    {"useN_profile_Vcmax_Jmax", &RunSettings::useN_profile_Vcmax_Jmax, nullptr, nullptr, nullptr},
    {"useKn_profile", &RunSettings::useKn_profile, nullptr, nullptr, nullptr},
    {"useWeatherDatafile", &RunSettings::useWeatherDatafile, nullptr, nullptr, nullptr},
    {"weatherFile", nullptr, nullptr, &RunSettings::weatherFile, &RunSettings::useWeatherDatafile},
    {"useEnergyBalanceModel", &RunSettings::useEnergyBalanceModel, nullptr, nullptr, nullptr},
    {"useThermalModel", &RunSettings::useThermalModel, nullptr, nullptr, nullptr},
    {"useStomataModel", &RunSettings::useStomataModel, nullptr, nullptr, nullptr},
    {"useLeafCurves", &RunSettings::useLeafCurves, nullptr, nullptr, nullptr},
    {"curvesFile", nullptr, nullptr, &RunSettings::curvesFile, &RunSettings::useLeafCurves},
};

constexpr int kFacetRunPositions = 28;  // every position but the curves file

void readPosition(int position, const char* text, RunSettings& s) {
  const Position& p = kPositions[position - 1];
  if (p.when != nullptr && s.*p.when != 1) return;
  if (p.integer != nullptr) s.*p.integer = parseIntArgument(text);
  if (p.real != nullptr) s.*p.real = parseRealArgument(text);
  if (p.text != nullptr) s.*p.text = text;
}

[[noreturn]] void refuse(const std::string& reason) { throw RunFailure(kExitRefusedCommandLine, reason); }

std::string describe(const char* name, double value) {
  std::ostringstream s;
  s << "position " << argumentPosition(name) << " (" << name << ") is " << value;
  return s.str();
}

void requireFinite(const char* name, double value) {
  if (!std::isfinite(value)) refuse(describe(name, value) + ": a finite number is needed");
}

// The lattice steps x by repeated addition of nd: at coordinates so large
// that x + nd == x the walk would never end.
void requireLatticeProgress(double lo, double hi, double nd, const char* axis) {
  double biggest = std::fabs(lo) > std::fabs(hi) ? std::fabs(lo) : std::fabs(hi);
  if (!(biggest + nd > biggest)) {
    std::ostringstream s;
    s << describe("nd", nd) << ": too small to step the ray lattice across " << axis << " = " << biggest;
    refuse(s.str());
  }
}

void requireBoxAxis(const char* lowName, double lo, const char* highName, double hi) {
  requireFinite(lowName, lo);
  requireFinite(highName, hi);
  if (!(hi > lo)) {
    std::ostringstream s;
    s << "positions " << argumentPosition(lowName) << " and " << argumentPosition(highName) << " (" << lowName
      << " " << lo << ", " << highName << " " << hi << ") give a box of no width: " << highName << " must exceed " << lowName;
    refuse(s.str());
  }
}

void validate(const RunSettings& s) {
  requireBoxAxis("min_x", s.min_x, "max_x", s.max_x);
  requireBoxAxis("min_y", s.min_y, "max_y", s.max_y);
  requireBoxAxis("min_z", s.min_z, "max_z", s.max_z);
  requireFinite("nd", s.nd);
  if (!(s.nd > 0)) refuse(describe("nd", s.nd) + ": the lattice spacing must be above 0");
  requireLatticeProgress(s.min_x, s.max_x, s.nd, "x");
  requireLatticeProgress(s.min_y, s.max_y, s.nd, "y");

  if (s.isWholeDay == 0) {
    requireFinite("h", s.h);
  } else {
    requireFinite("startHour", s.startHour);
    requireFinite("endHour", s.endHour);
    requireFinite("intervalHour", s.intervalHour);
    if (!(s.intervalHour > 0)) refuse(describe("intervalHour", s.intervalHour) + ": the step must be above 0");
    // n + 1 hours, and every facet keeps twelve series of that length: a
    // range far beyond one day would exhaust memory after hours of climate.
    // A very negative n (no hour at all) must still fit an int.
    const double n = (s.endHour - s.startHour) / s.intervalHour;
    std::ostringstream m;
    m << "positions " << argumentPosition("startHour") << " to " << argumentPosition("intervalHour") << " (startHour "
      << s.startHour << ", endHour " << s.endHour << ", intervalHour " << s.intervalHour << ") give ";
    if (!(n > static_cast<double>(INT_MIN))) refuse(m.str() + "an hour count the run cannot represent");
    if (!(n < static_cast<double>(kMaxHourSlots))) {
      m << std::floor(n) + 1 << " hours; a run simulates at most " << kMaxHourSlots;
      refuse(m.str());
    }
  }
}

// Options follow the positions. Words after the positions that do not begin
// with "--" are ignored, as they always have been (scripts pass position 29
// in every mode).
void readOptions(int argc, char** argv, int first, RunSettings& s) {
  for (int i = first; i < argc; ++i) {
    const std::string option = argv[i];
    if (option.compare(0, 2, "--") != 0) continue;
    if (option == "--budget") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option --budget needs a file name after it");
      s.budgetFile = argv[++i];
    } else {
      refuse("unknown option '" + option + "' (the options are: --budget FILE)");
    }
  }
  if (!s.budgetFile.empty() && s.useLeafCurves == 1) {
    std::ostringstream m;
    m << "option --budget needs the facet run: position " << argumentPosition("useLeafCurves")
      << " is 1, and the curves mode traces no light";
    refuse(m.str());
  }
}

}  // namespace

int argumentPosition(const std::string& name) {
  for (std::size_t k = 0; k < sizeof kPositions / sizeof kPositions[0]; ++k) {
    if (name == kPositions[k].name) return static_cast<int>(k) + 1;
  }
  return 0;
}

RunSettings parseCommandLine(int argc, char** argv, Log& log) {
  if (argc < 1) {
    log.diagnostic() << kUsageLine << std::endl;
    refuse("no arguments at all");
  }
  const int given = argc - 1;
  const int curvesSwitch = argumentPosition("useLeafCurves");
  const bool curvesAsked = given >= curvesSwitch && parseIntArgument(argv[curvesSwitch]) == 1;
  if (given < kFacetRunPositions || (curvesAsked && given < kFacetRunPositions + 1)) {
    log.diagnostic() << "error, not enough parameters !" << std::endl;
    log.diagnostic() << kShortUsageLine << std::endl;
    std::ostringstream m;
    m << "expected 28 arguments (29 when useLeafCurves is 1), got " << given;
    refuse(m.str());
  }

  // In order: the switches of the weather and the curves file come before
  // the files they ask for.
  RunSettings s;
  for (int k = 0; k < argc; ++k) s.commandLine += (k ? " " : "") + std::string(argv[k]);
  int position = 1;
  for (; position <= kFacetRunPositions; ++position) readPosition(position, argv[position], s);
  if (s.useLeafCurves == 1) {
    readPosition(position, argv[position], s);
    ++position;
  }
  readOptions(argc, argv, position, s);

  validate(s);
  if (s.isWholeDay == 0) {
    s.startHour = s.h;
    s.endHour = s.h;
    s.intervalHour = 1.0;
  }
  return s;
}
