#include "app/CommandLine.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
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

[[noreturn]] void refuse(const std::string& reason) { throw RunFailure(kExitRefusedCommandLine, reason); }

std::string describe(int position, const char* name, double value) {
  std::ostringstream s;
  s << "position " << position << " (" << name << ") is " << value;
  return s.str();
}

void requireFinite(int position, const char* name, double value) {
  if (!std::isfinite(value)) refuse(describe(position, name, value) + ": a finite number is needed");
}

// The lattice steps x by repeated addition of nd: at coordinates so large
// that x + nd == x the walk would never end.
void requireLatticeProgress(double lo, double hi, double nd, const char* axis) {
  double biggest = std::fabs(lo) > std::fabs(hi) ? std::fabs(lo) : std::fabs(hi);
  if (!(biggest + nd > biggest)) {
    std::ostringstream s;
    s << "position 9 (nd) is " << nd << ": too small to step the ray lattice across " << axis << " = " << biggest;
    refuse(s.str());
  }
}

void requireBoxAxis(int lowPosition, const char* lowName, double lo, const char* highName, double hi) {
  requireFinite(lowPosition, lowName, lo);
  requireFinite(lowPosition + 1, highName, hi);
  if (!(hi > lo)) {
    std::ostringstream s;
    s << "positions " << lowPosition << " and " << lowPosition + 1 << " (" << lowName << " " << lo << ", "
      << highName << " " << hi << ") give a box of no width: " << highName << " must exceed " << lowName;
    refuse(s.str());
  }
}

void validate(const RunSettings& s) {
  requireBoxAxis(3, "min_x", s.min_x, "max_x", s.max_x);
  requireBoxAxis(5, "min_y", s.min_y, "max_y", s.max_y);
  requireBoxAxis(7, "min_z", s.min_z, "max_z", s.max_z);
  requireFinite(9, "nd", s.nd);
  if (!(s.nd > 0)) refuse(describe(9, "nd", s.nd) + ": the lattice spacing must be above 0");
  requireLatticeProgress(s.min_x, s.max_x, s.nd, "x");
  requireLatticeProgress(s.min_y, s.max_y, s.nd, "y");

  if (s.isWholeDay == 0) {
    requireFinite(2, "h", s.h);
  } else {
    requireFinite(16, "startHour", s.startHour);
    requireFinite(17, "endHour", s.endHour);
    requireFinite(18, "intervalHour", s.intervalHour);
    if (!(s.intervalHour > 0)) refuse(describe(18, "intervalHour", s.intervalHour) + ": the step must be above 0");
    // n + 1 hours, and every facet keeps twelve series of that length: a
    // range far beyond one day would exhaust memory after hours of climate.
    // A very negative n (no hour at all) must still fit an int.
    const double n = (s.endHour - s.startHour) / s.intervalHour;
    std::ostringstream m;
    m << "positions 16 to 18 (startHour " << s.startHour << ", endHour " << s.endHour << ", intervalHour "
      << s.intervalHour << ") give ";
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
    refuse("option --budget needs the facet run: position 28 is 1, and the curves mode traces no light");
  }
}

}  // namespace

RunSettings parseCommandLine(int argc, char** argv) {
  if (argc < 1) {
    std::cout << kUsageLine << std::endl;
    refuse("no arguments at all");
  }
  const int given = argc - 1;
  const bool curvesAsked = given >= 28 && parseIntArgument(argv[28]) == 1;
  if (given < 28 || (curvesAsked && given < 29)) {
    std::cout << "error, not enough parameters !" << std::endl;
    std::cout << kShortUsageLine << std::endl;
    std::ostringstream m;
    m << "expected 28 arguments (29 when useLeafCurves is 1), got " << given;
    refuse(m.str());
  }

  RunSettings s;
  s.d = parseIntArgument(argv[1]);
  s.h = parseRealArgument(argv[2]);
  s.min_x = parseRealArgument(argv[3]);
  s.max_x = parseRealArgument(argv[4]);
  s.min_y = parseRealArgument(argv[5]);
  s.max_y = parseRealArgument(argv[6]);
  s.min_z = parseRealArgument(argv[7]);
  s.max_z = parseRealArgument(argv[8]);
  s.nd = parseRealArgument(argv[9]);
  s.Model = argv[10];
  s.out = argv[11];
  s.leaf_t = parseRealArgument(argv[12]);
  s.r = parseRealArgument(argv[13]);
  s.modelType = parseIntArgument(argv[14]);
  s.isWholeDay = parseIntArgument(argv[15]);
  s.startHour = parseRealArgument(argv[16]);
  s.endHour = parseRealArgument(argv[17]);
  s.intervalHour = parseRealArgument(argv[18]);
  s.silence = parseIntArgument(argv[19]);
  s.ParameterFile = argv[20];
  s.useN_profile_Vcmax_Jmax = parseIntArgument(argv[21]);
  s.useKn_profile = parseIntArgument(argv[22]);
  s.useWeatherDatafile = parseIntArgument(argv[23]);
  if (s.useWeatherDatafile == 1) s.weatherFile = argv[24];
  s.useEnergyBalanceModel = parseIntArgument(argv[25]);
  s.useThermalModel = parseIntArgument(argv[26]);
  s.useStomataModel = parseIntArgument(argv[27]);
  s.useLeafCurves = parseIntArgument(argv[28]);
  if (s.useLeafCurves == 1) s.curvesFile = argv[29];
  readOptions(argc, argv, s.useLeafCurves == 1 ? 30 : 29, s);

  validate(s);
  if (s.isWholeDay == 0) {
    s.startHour = s.h;
    s.endHour = s.h;
    s.intervalHour = 1.0;
  }
  return s;
}
