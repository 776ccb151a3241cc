/*
 * Turns argv into checked run settings and builds the help text. One table of positions, in
 * command-line order, drives the reading of the words, the position numbers named in refusals and
 * the help's list. The parser counts the words, reads the positions, then the options, and last
 * checks the positions' values. That order matters: a switch decides whether a later file name is
 * read, and some option rules look at the curves switch. A broken rule ends the parse by throwing
 * RunFailure, so settings that come back without helpAsked have passed the checks.
 */
#include "app/settings/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <algorithm>

#include "app/settings/RunFailure.h"
#include "shared/TextWords.h"
#include "tracing/bvh/BvhEngine.h"
#include "tracing/rays/DiffuseSky.h"

// Written to the log's diagnostic stream when not even the program's name is given;
// kShortUsageLine, written when positions are missing, differs only in the spelling "modeltype".
const char* const kUsageLine =
    "d h min_x max_x y y z z nd Model out leaf_t r modelType(1,2,3) isWholeDay(0,1) startHour endHour "
    "intervalHour silence ParameterFile useN_profile_Vcmax_Jmax useWeatherDatafile weatherFile "
    "useEnergyBalanceModel useThermalModel useStomataModel";
const char* const kShortUsageLine =
    "d h min_x max_x y y z z nd Model out leaf_t r modeltype(1,2,3) isWholeDay(0,1) startHour endHour "
    "intervalHour silence ParameterFile useN_profile_Vcmax_Jmax useWeatherDatafile weatherFile "
    "useEnergyBalanceModel useThermalModel useStomataModel";

// Reports no error: "12x" reads as 12, "1.9" as 1 and "x" as 0. A day given as "x" is therefore
// caught only by the range check in validate.
int parseIntArgument(const char* text) {
  // glibc's atoi is (int) strtol; calling strtol keeps out-of-range text defined.
  return static_cast<int>(std::strtol(text, nullptr, 10));
}

// Text that is no number reads as 0, and strtod also accepts "nan" and "inf", which is why the
// checks below test for finite values.
double parseRealArgument(const char* text) { return std::strtod(text, nullptr); }

namespace {

// The positional arguments in order, position 1 first: each one's name and
// the field it sets, read as atoi (int) or atof (double) reads it, or taken
// as text. `when` names an int field that must be 1 for the position to be
// read at all (the weather file, the curves file). `help` is its line in
// --help: unit or values, then meaning.
struct Position {
  const char* name;
  // Pointers to members, so one constant table serves whichever RunSettings is being filled. Each
  // row sets exactly one of integer, real and text, and leaves the other two null.
  int RunSettings::*integer;
  double RunSettings::*real;
  std::string RunSettings::*text;
  int RunSettings::*when;
  const char* help;
};

// Row k, counted from 0, is position k + 1 and also the index in argv. A row put in the middle
// shifts all that follow, including the position numbers written out in help lines such as "only
// when position 28 is 1". A row with a `when` switch must come after that switch's own row, since
// the switch has to be read first.
const Position kPositions[] = {
    {"d", &RunSettings::d, nullptr, nullptr, nullptr, "day of year (1-366): the simulated day"},
    {"h", nullptr, &RunSettings::h, nullptr, nullptr, "clock hour, 0-24: the hour simulated when isWholeDay is 0"},
    {"min_x", nullptr, &RunSettings::min_x, nullptr, nullptr, "cm: the simulation box, lower x"},
    {"max_x", nullptr, &RunSettings::max_x, nullptr, nullptr, "cm: upper x"},
    {"min_y", nullptr, &RunSettings::min_y, nullptr, nullptr, "cm: lower y"},
    {"max_y", nullptr, &RunSettings::max_y, nullptr, nullptr, "cm: upper y"},
    {"min_z", nullptr, &RunSettings::min_z, nullptr, nullptr, "cm: lower z"},
    {"max_z", nullptr, &RunSettings::max_z, nullptr, nullptr, "cm: upper z; the ray lattices start here"},
    {"nd", nullptr, &RunSettings::nd, nullptr, nullptr,
     "cm, > 0: spacing of the ray lattice; one ray stands for nd x nd cm2"},
    {"Model", nullptr, nullptr, &RunSettings::Model, nullptr, "path: the canopy model file"},
    {"out", nullptr, nullptr, &RunSettings::out, nullptr, "path: the facet result table to write"},
    {"leaf_t", nullptr, &RunSettings::leaf_t, nullptr, nullptr, "fraction: leaf transmittance for layout 3"},
    {"r", nullptr, &RunSettings::r, nullptr, nullptr, "fraction: leaf reflectance for layout 3"},
    {"modelType", &RunSettings::modelType, nullptr, nullptr, nullptr,
     "1-4: the layout of the canopy file (1: 9 columns; 2, 3, 4: 16)"},
    {"isWholeDay", &RunSettings::isWholeDay, nullptr, nullptr, nullptr,
     "0: the single hour h; otherwise startHour to endHour"},
    {"startHour", nullptr, &RunSettings::startHour, nullptr, nullptr,
     "clock hour, 0-24: first simulated hour, not after endHour"},
    {"endHour", nullptr, &RunSettings::endHour, nullptr, nullptr,
     "clock hour, 0-24: last simulated hour (reached only if on the step)"},
    {"intervalHour", nullptr, &RunSettings::intervalHour, nullptr, nullptr, "hours, > 0: step between simulated hours"},
    {"silence", &RunSettings::silence, nullptr, nullptr, nullptr,
     "0: progress messages on standard output; other: none"},
    {"ParameterFile", nullptr, nullptr, &RunSettings::ParameterFile, nullptr, "path: the parameter file"},
    {"useN_profile_Vcmax_Jmax", &RunSettings::useN_profile_Vcmax_Jmax, nullptr, nullptr, nullptr,
     "0: Vcmax, Jmax by leaf number; other: from the lists by day"},
    {"useKn_profile", &RunSettings::useKn_profile, nullptr, nullptr, nullptr,
     "other than 0 (with position 21): lower Vcmax, Jmax with depth"},
    {"useWeatherDatafile", &RunSettings::useWeatherDatafile, nullptr, nullptr, nullptr,
     "1: climate from the weather file; other: computed"},
    {"weatherFile", nullptr, nullptr, &RunSettings::weatherFile, &RunSettings::useWeatherDatafile,
     "path: the weather data file (read only when position 23 is 1)"},
    {"useEnergyBalanceModel", &RunSettings::useEnergyBalanceModel, nullptr, nullptr, nullptr,
     "1: leaf temperature from the energy balance"},
    {"useThermalModel", &RunSettings::useThermalModel, nullptr, nullptr, nullptr,
     "1: temperature adjustment of the leaf parameters"},
    {"useStomataModel", &RunSettings::useStomataModel, nullptr, nullptr, nullptr,
     "1: stomatal conductance and intercellular CO2"},
    {"useLeafCurves", &RunSettings::useLeafCurves, nullptr, nullptr, nullptr,
     "1: leaf response curves instead of the facet run"},
    {"curvesFile", nullptr, nullptr, &RunSettings::curvesFile, &RunSettings::useLeafCurves,
     "path: the curves table (only when position 28 is 1)"},
};

// Written by hand, so a row added to the table must change it too; parseCommandLine uses it both
// to count the words and to find where the options start.
constexpr int kFacetRunPositions = 28;  // every position but the curves file

// `position` counts from 1 and must lie within the table: no check is made here.
void readPosition(int position, const char* text, RunSettings& s) {
  const Position& p = kPositions[position - 1];
  // Parsed as s.*(p.when). With useWeatherDatafile 0 the word at position 24 still has to be
  // there, but it is passed over and weatherFile keeps its default.
  if (p.when != nullptr && s.*p.when != 1) return;
  if (p.integer != nullptr) s.*p.integer = parseIntArgument(text);
  if (p.real != nullptr) s.*p.real = parseRealArgument(text);
  if (p.text != nullptr) s.*p.text = text;
}

// Because it throws, the first broken rule is the only one reported, and the code after a check
// can rely on the rule it tested.
[[noreturn]] void refuse(const std::string& reason) { throw RunFailure(kExitRefusedCommandLine, reason); }

// Looks the number up by name, so messages follow the table when positions move: describe("nd", 0)
// gives "position 9 (nd) is 0". The name must be one of the table's, or the number shown is 0.
std::string describe(const char* name, double value) {
  std::ostringstream s;
  s << "position " << argumentPosition(name) << " (" << name << ") is " << value;
  return s.str();
}

// Needed before the comparisons: an infinite upper bound, for one, would pass the test that it
// exceeds the lower one.
void requireFinite(const char* name, double value) {
  if (!std::isfinite(value)) refuse(describe(name, value) + ": a finite number is needed");
}

// The lattice steps x by repeated addition of nd: at coordinates so large
// that x + nd == x the walk would never end.
void requireLatticeProgress(double lo, double hi, double nd, const char* axis) {
  // The bound of larger magnitude decides, since neighbouring doubles lie further apart the larger
  // they are. Near 1e17 they are 16 apart, so with nd = 1 the sum 1e17 + 1 is again 1e17 and the
  // box is refused.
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
  // Equal bounds are refused as well as swapped ones: 10 to 10 has no width.
  if (!(hi > lo)) {
    std::ostringstream s;
    s << "positions " << argumentPosition(lowName) << " and " << argumentPosition(highName) << " (" << lowName
      << " " << lo << ", " << highName << " " << hi << ") give a box of no width: " << highName << " must exceed "
      << lowName;
    refuse(s.str());
  }
}

// The simulated hours are clock hours of the one day: the sun, the computed
// air and the weather file's lines are all read by the hour of that day.
constexpr double kLastClockHour = 24;

void requireClockHour(const char* name, double value) {
  requireFinite(name, value);
  // Both ends belong to the range, so 0 and 24 are each accepted.
  if (!(value >= 0 && value <= kLastClockHour)) {
    refuse(describe(name, value) + ": a clock hour of the day, from 0 to 24, is needed");
  }
}

// isWholeDay 0 simulates h alone, whatever positions 16 to 18 hold; any
// other value the hours from startHour to endHour. A start after the end
// would simulate no hour at all (or, within a step, the start alone) and
// write a table without results: refused.
void requireHours(const RunSettings& s) {
  if (s.isWholeDay == 0) {
    // The other three hour fields may hold anything here, because parseCommandLine replaces them
    // with h, h and 1 after validate returns.
    requireClockHour("h", s.h);
    return;
  }
  requireClockHour("startHour", s.startHour);
  requireClockHour("endHour", s.endHour);
  requireFinite("intervalHour", s.intervalHour);
  if (!(s.intervalHour > 0)) refuse(describe("intervalHour", s.intervalHour) + ": the step must be above 0");
  // The opening of the message is shared by the two refusals below; each adds what the three
  // values lead to.
  std::ostringstream m;
  m << "positions " << argumentPosition("startHour") << " to " << argumentPosition("intervalHour") << " (startHour "
    << s.startHour << ", endHour " << s.endHour << ", intervalHour " << s.intervalHour << ") give ";
  // Equal hours pass: start 12 and end 12 simulate the one hour 12.
  if (s.startHour > s.endHour) {
    refuse(m.str() + "no hour: the start is after the end (position " + std::to_string(argumentPosition("endHour")) +
           " must be at least position " + std::to_string(argumentPosition("startHour")) + ")");
  }
  // n + 1 hours, and every facet keeps twelve series of that length: a step
  // far below a second would exhaust memory after hours of climate.
  const double n = (s.endHour - s.startHour) / s.intervalHour;
  // From 6 to 18 by 0.5, n is 24 and 25 hours are simulated. As n must stay below kMaxHourSlots,
  // floor(n) + 1 is at most kMaxHourSlots. The comparison is made in double, so a tiny step that
  // makes n huge or infinite is refused before any count is held in an integer.
  if (!(n < static_cast<double>(kMaxHourSlots))) {
    m << std::floor(n) + 1 << " hours; a run simulates at most " << kMaxHourSlots;
    refuse(m.str());
  }
}

void validate(const RunSettings& s) {
  // The sun's declination and the day lists count the day of the year from
  // 1: day 0, -5 or 400 would run another day of the season (or index the
  // lists before their start) and pass for the day asked.
  if (s.d < 1 || s.d > 366) {
    refuse("position " + std::to_string(argumentPosition("d")) + " (d) is " + std::to_string(s.d) +
           ": a day of the year, from 1 to 366, is needed");
  }
  requireBoxAxis("min_x", s.min_x, "max_x", s.max_x);
  requireBoxAxis("min_y", s.min_y, "max_y", s.max_y);
  requireBoxAxis("min_z", s.min_z, "max_z", s.max_z);
  // An infinite nd would pass the test for a positive value, so it is ruled out first.
  requireFinite("nd", s.nd);
  if (!(s.nd > 0)) refuse(describe("nd", s.nd) + ": the lattice spacing must be above 0");
  // Relies on the checks above: the bounds are finite and nd is finite and above 0, so what can
  // still fail is an nd lost in rounding against the bounds.
  requireLatticeProgress(s.min_x, s.max_x, s.nd, "x");
  requireLatticeProgress(s.min_y, s.max_y, s.nd, "y");
  requireHours(s);
}

// The file of the options that name a table of the leaves, the plants or
// the profile; nullptr for any other option.
std::string* aggregateFile(const std::string& option, RunSettings& s) {
  // The pointer aims into s, so a single branch of readOptions stores the file name for all four
  // options through it.
  if (option == "--plant-file") return &s.plantFile;
  if (option == "--leaves") return &s.leavesFile;
  if (option == "--plants") return &s.plantsFile;
  if (option == "--profile") return &s.profileFile;
  return nullptr;
}

// --layers N (1 to 10000), --layer-thickness CM and --lai-step L (above 0).
void readProfileOption(const std::string& option, const std::string& word, RunSettings& s,
                       std::set<std::string>& given) {
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  // strtod has to use up the whole word: "10cm" stops at the c and is refused instead of being
  // read as 10.
  const bool number = !word.empty() && *end == '\0' && std::isfinite(v);
  if (option == "--layers") {
    // The test for a whole number is made on the double, so "1e3" is taken as 1000 layers and 2.5
    // is refused. The range limit also keeps the conversion to int below within bounds.
    if (!number || v != std::floor(v) || v < 1 || v > 10000) {
      refuse("option --layers needs a whole number from 1 to 10000 after it");
    }
    s.profileLayers = static_cast<int>(v);
  } else if (!number || !(v > 0)) {
    refuse("option " + option + " needs a number above 0 after it (" +
           (option == "--lai-step" ? std::string("leaf area index") : std::string("cm")) + ")");
  } else {
    (option == "--lai-step" ? s.laiStep : s.layerThickness) = v;
  }
  // Records that the option was given, since the stored value cannot tell a default typed by the
  // user from one left alone. The checks after the loop in readOptions need to know.
  given.insert(option);
}

// Options follow the positions. Words after the positions that do not begin
// with "--" are ignored, as they always have been, but said so: a stray word
// is most often a position too many or in the wrong place.
void readOptions(int argc, char** argv, int first, RunSettings& s, Log& log) {
  // The seed's value alone does not show whether the user set it, and a seed given without stream
  // mode is refused after the loop.
  bool seedGiven = false;
  std::set<std::string> profileOptions;  // of --layers, --layer-thickness and --lai-step, those given
  // An option that takes a value moves i onto that value, and the loop's own step then moves past
  // it. An option given twice keeps the later value: --bands par after --bands par,nir turns the
  // near-infrared off again.
  for (int i = first; i < argc; ++i) {
    const std::string option = argv[i];
    // A word with a single dash, such as -h, lands here too and is ignored with a warning: -h is
    // known only as the first argument.
    if (option.compare(0, 2, "--") != 0) {
      // A word at the curves file's position is most often a curves file
      // given without the curves mode.
      const std::string why = i == argumentPosition("curvesFile")
                                  ? " (a curves file is read only when position " +
                                        std::to_string(argumentPosition("useLeafCurves")) + " is 1)"
                                  : "";
      log.warn("", "argument ", i, " ('", printableWord(option), "') is not an option and is ignored", why);
      continue;
    }
    if (option == "--budget") {
      // The next word is taken as the file name whatever it looks like, even if it begins with
      // "--"; only a missing or empty one is refused.
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option --budget needs a file name after it");
      s.budgetFile = argv[++i];
    } else if (option == "--progress") {
      s.progress = true;
    } else if (option == "--random") {
      const std::string mode = i + 1 < argc ? argv[++i] : "";
      if (mode != "rand" && mode != "stream") refuse("option --random needs 'rand' or 'stream' after it");
      s.streamRandom = mode == "stream";
    } else if (option == "--engine") {
      const std::string engine = i + 1 < argc ? argv[++i] : "";
      if (engine != "grid" && engine != "bvh") refuse("option --engine needs 'grid' or 'bvh' after it");
      s.engine = engine;
    } else if (option == "--sky") {
      const std::string name = i + 1 < argc ? argv[++i] : "";
      // Filled by the lookup but not used afterwards: the call serves to test the name, and the
      // settings keep the name itself.
      Sky sky;
      if (!skyNamed(name, sky)) refuse("option --sky needs 'uniform', 'isotropic' or 'overcast' after it");
      s.sky = name;
    } else if (option == "--soil-reflectance" || option == "--soil-nir-reflectance") {
      const std::string word = i + 1 < argc ? argv[++i] : "";
      char* end = nullptr;
      const double r = std::strtod(word.c_str(), &end);
      // The range test is written as a negation so that "nan", which fails every comparison, is
      // refused along with numbers outside 0 to 1.
      if (word.empty() || *end != '\0' || !(r >= 0 && r <= 1)) {
        refuse("option " + option + " needs a number from 0 to 1 after it");
      }
      (option == "--soil-reflectance" ? s.soilReflectance : s.soilNirReflectance) = r;
    } else if (option == "--bands") {
      const std::string bands = i + 1 < argc ? argv[++i] : "";
      if (bands != "par" && bands != "par,nir") refuse("option --bands needs 'par' or 'par,nir' after it");
      s.nirBand = bands == "par,nir";

    } else if (option == "--spread") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option --spread needs a file name after it");
      s.spreadFile = argv[++i];
    } else if (option == "--seed" || option == "--threads" || option == "--repeats") {
      const std::string word = i + 1 < argc ? argv[++i] : "";
      char* end = nullptr;
      const long long v = std::strtoll(word.c_str(), &end, 10);
      // The top for --seed is 2^32 - 1, so the value fits a 32-bit unsigned. A number too long for
      // long long is clamped by strtoll to its largest value, which exceeds each top and is
      // refused too.
      const long long top = option == "--seed" ? 4294967295LL : option == "--repeats" ? 1000 : 4096;
      // Only --repeats starts at 1. For --threads 0 has a meaning, replaced by a real count after
      // the loop, and for --seed it is a seed like the others.
      const long long bottom = option == "--repeats" ? 1 : 0;
      if (word.empty() || *end != '\0' || v < bottom || v > top) {
        refuse("option " + option + " needs a whole number from " + std::to_string(bottom) + " to " +
               std::to_string(top) + " after it");
      }
      if (option == "--seed") {
        s.seed = static_cast<unsigned>(v);
        seedGiven = true;
      } else if (option == "--repeats") {
        s.repeats = static_cast<int>(v);
      } else {
        s.threads = static_cast<int>(v);
      }
    } else if (option == "--air-temperature") {
      const std::string air = i + 1 < argc ? argv[++i] : "";
      if (air != "hourly" && air != "parameter") {
        refuse("option --air-temperature needs 'hourly' or 'parameter' after it");
      }
      s.airTemperature = air;
    } else if (option == "--help") {
      // The loop goes on, so a wrong option after --help is still refused, as is a forbidden
      // combination; only the check of the positions' values is skipped.
      s.helpAsked = true;
    } else if (option == "--failure") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option --failure needs a file name after it");
      s.failureFile = argv[++i];
    } else if (option == "--long" || option == "--totals") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option " + option + " needs a file name after it");
      (option == "--long" ? s.longFile : s.totalsFile) = argv[++i];
    } else if (std::string* file = aggregateFile(option, s)) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) refuse("option " + option + " needs a file name after it");
      *file = argv[++i];
    } else if (option == "--layers" || option == "--layer-thickness" || option == "--lai-step") {
      readProfileOption(option, i + 1 < argc ? argv[++i] : "", s, profileOptions);
    } else {
      refuse("unknown option '" + option +
             "' (the options are: --budget FILE, --progress, --random rand|stream, --seed S, --threads N, "
             "--repeats K, --spread FILE, --engine grid|bvh, --sky NAME, --soil-reflectance R, --bands par|par,nir, "
             "--soil-nir-reflectance R, --long FILE, --totals FILE, "
             "--failure FILE, --air-temperature hourly|parameter, --plant-file FILE, --leaves FILE, --plants FILE, "
             "--profile FILE, --layers N, --layer-thickness CM, --lai-step L, --help)");
    }
  }
  // From here on the rules join several options or an option and a position. They are tested once
  // all words are read, so the order of the words does not matter: "--seed 5 --random stream"
  // passes just as "--random stream --seed 5" does.
  if (seedGiven && !s.streamRandom) refuse("option --seed needs --random stream: the rand mode is never seeded");
  if (s.repeats > 1 && !s.streamRandom) refuse("option --repeats needs --random stream: the rand mode has one sequence");
  // The near-infrared's rays would draw from the rand() sequence between
  // the PAR's and change them: the band has streams of its own.
  if (s.nirBand && !s.streamRandom) {
    refuse("option --bands par,nir needs --random stream: the near-infrared draws from streams of its own, "
           "and the rand mode's one sequence stays the reference's");
  }
  if (s.nirBand && s.useLeafCurves == 1) refuse("option --bands par,nir needs the facet run");
  // Concerns only an engine asked for by name: the field is still empty when --engine was not
  // given, and its default is chosen below.
  if (s.engine == "bvh" && !s.streamRandom) refuse("option --engine bvh needs --random stream: the rand mode walks the grid");
  if (s.engine == "bvh" && !bvhEngineBuilt()) {
    refuse("option --engine bvh: this build has no BVH engine (Embree 3 was not found when it was configured)");
  }
  // Must follow the two refusals above, which read an empty engine as not asked for. In stream
  // mode the default is bvh where it is built and grid otherwise; in rand mode it is grid.
  if (s.engine.empty()) s.engine = s.streamRandom && bvhEngineBuilt() ? "bvh" : "grid";
  // A standard error needs at least two samples. As more than one repeat already requires stream
  // mode, --spread requires it too without a rule of its own.
  if (!s.spreadFile.empty() && s.repeats < 2) refuse("option --spread needs --repeats 2 or more");
  if (!s.spreadFile.empty() && s.useLeafCurves == 1) refuse("option --spread needs the facet run");
  // 0 threads: as many as the process may run on.
  if (s.threads == 0) s.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // More threads than four for each core trace no faster, and each takes
  // its stack: they are capped, with a note.
  const int threadTop = 4 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 8 hardware threads reported, --threads 100 becomes 32. The system may report 0 when it
  // does not know; that counts as 1, so the cap is never below 4.
  if (s.threads > threadTop) {
    log.note("--threads", s.threads, " tracing threads asked, ", threadTop,
             " used: four for each of the machine's cores");
    s.threads = threadTop;
  }
  if (!s.budgetFile.empty() && s.useLeafCurves == 1) {
    std::ostringstream m;
    m << "option --budget needs the facet run: position " << argumentPosition("useLeafCurves")
      << " is 1, and the curves mode traces no light";
    refuse(m.str());
  }
  // Refuses only a choice the user made; without the option the field is empty and the curves mode
  // passes.
  if (!s.airTemperature.empty() && s.useLeafCurves == 1) {
    refuse("option --air-temperature needs the facet run: position " +
           std::to_string(argumentPosition("useLeafCurves")) + " is 1, and the curves are drawn at the parameter "
           "file's Tair");
  }
  if (profileOptions.count("--layers") && profileOptions.count("--layer-thickness")) {
    refuse("give --layers or --layer-thickness, not both: both say how thick the height layers are");
  }
  // Holds for each of the three options, so --lai-step 0.5 without --profile is refused even
  // though 0.5 is the default.
  for (const std::string& option : profileOptions) {
    if (s.profileFile.empty()) refuse("option " + option + " cuts the profile: it needs --profile FILE");
  }
  // The options whose tables are made from facet results. --plant-file is left out because it
  // names an input, and it is accepted in the curves mode.
  for (const auto& tidy : {std::make_pair("--long", &s.longFile), std::make_pair("--totals", &s.totalsFile),
                           std::make_pair("--leaves", &s.leavesFile), std::make_pair("--plants", &s.plantsFile),
                           std::make_pair("--profile", &s.profileFile)}) {
    if (tidy.second->empty() || s.useLeafCurves != 1) continue;
    refuse(std::string("option ") + tidy.first + " needs the facet run: position " +
           std::to_string(argumentPosition("useLeafCurves")) + " is 1, and the curves mode has no facet results");
  }
}

}  // namespace

// The list of positions comes from kPositions and follows it. The usage lines, the counts 28 and
// 29 and the options are plain text, so a new option has to be added here as well as in
// readOptions and its message for unknown options.
std::string helpText() {
  std::ostringstream t;
  t << "usage: canopyps d h min_x max_x min_y max_y min_z max_z nd Model out leaf_t r modelType isWholeDay\n"
       "                startHour endHour intervalHour silence ParameterFile useN_profile_Vcmax_Jmax\n"
       "                useKn_profile useWeatherDatafile weatherFile useEnergyBalanceModel useThermalModel\n"
       "                useStomataModel useLeafCurves [curvesFile] [options]\n"
       "       canopyps run [--print-positional | --plan DIR] FILE.toml   (a run file: docs/run-file.md)\n"
       "       canopyps init [--example small|soybean] FILE.toml\n"
       "       canopyps collect DIR\n"
       "       canopyps --help | --version\n"
       "\n"
       "Traces direct and diffuse light hour by hour through a canopy of leaf facets and runs a leaf\n"
       "photosynthesis model for every facet and hour. All 28 positions are required, position 29 only\n"
       "when position 28 is 1. Integers are read as atoi reads them, reals as atof does.\n"
       "\n"
       "positions:\n";
  for (std::size_t k = 0; k < sizeof kPositions / sizeof kPositions[0]; ++k) {
    const std::string name = kPositions[k].name;
    const std::size_t kNameColumn = 25;  // the longest name, useN_profile_Vcmax_Jmax, and two blanks
    // The name "d" has 1 character and gets 24 blanks, so the help lines start in one column. The
    // difference is unsigned: a name longer than kNameColumn would wrap round to a huge count, so
    // the column must grow with the longest name.
    t << "  " << (k + 1 < 10 ? " " : "") << k + 1 << "  " << name << std::string(kNameColumn - name.size(), ' ')
      << kPositions[k].help << "\n";
  }
  t << "\n"
       "options (after the positions):\n"
       "  --budget FILE   write the light budget of every hour to FILE (facet run only)\n"
       "  --progress      show the progress line on standard error even when it is not a terminal\n"
       "  --random MODE   rand (the default): the reference model's one rand() sequence, drawn on one thread;\n"
       "                  stream: every lattice ray draws from a stream of its own, traced on --threads\n"
       "  --seed S        the streams' seed (stream mode; default 1)\n"
       "  --threads N     tracing threads (default 1; 0: every core); the rand mode walks rays on at most 4\n"
       "  --repeats K     stream mode: trace every hour K times (seeds S to S+K-1); the table holds the mean\n"
       "  --spread FILE   with --repeats: write the standard error of every facet-hour's PPFD to FILE\n"
       "  --engine NAME   stream mode's ray engine: bvh (the default where built, Embree's hierarchy) or grid\n"
       "  --sky NAME      the diffuse light's directions: uniform (the default, the reference model's:\n"
       "                  uniform in solid angle), isotropic (uniform radiance) or overcast\n"
       "  --soil-reflectance R  the ground reflects R (0 to 1, default 0) of the light that reaches it\n"
       "  --bands par,nir stream mode: trace the near-infrared too, for the leaves' energy balance (default par)\n"
       "  --soil-nir-reflectance R  with the near-infrared: the ground's reflectance there (default 0.25)\n"
       "  --long FILE     also write one CSV row per facet and hour (light by kind and face, leaf results)\n"
       "  --totals FILE   also write the canopy totals per hour as CSV (and the day's: X.csv gives X.daily.csv)\n"
       "  --plant-file FILE  the plant of every facet line (default: the canopy file's name with\n"
       "                  .plants.csv for its extension, when that file exists; else one plant)\n"
       "  --leaves FILE   also write every leaf of every plant per hour as CSV (and the day's: X.daily.csv)\n"
       "  --plants FILE   also write every plant per hour as CSV (and the day's: X.daily.csv)\n"
       "  --profile FILE  also write the canopy's layers by height and by leaf area index from the top,\n"
       "                  per hour, as CSV; --layers N (default 10) or --layer-thickness CM cut the\n"
       "                  height, --lai-step L (default 0.5) the leaf area index\n"
       "  --failure FILE  a run that fails writes its one-line reason to FILE (a season's runs do; collect\n"
       "                  reads it); a run that starts removes the FILE an earlier one left\n"
       "  --air-temperature A  the leaf model's air: hourly (the climate's hour: the weather file's, or the\n"
       "                  computed course) or parameter (the parameter file's Tair at every hour); default:\n"
       "                  hourly with a weather file, parameter with the computed climate\n"
       "  --help, -h      print this help and exit\n"
       "\n"
       "Exit status: 0 done, 1 command line refused, 2 a file or the results failed.\n"
       "The manual: README.md and docs/command-line.md in the source tree.\n";
  return t.str();
}

// An empty airTemperature is a third state that the parser leaves in place, and then the weather
// switch decides. An explicit choice wins over the switch: "parameter" gives false even with a
// weather file.
bool leafTakesHourlyAir(const RunSettings& s) {
  if (s.airTemperature.empty()) return s.useWeatherDatafile == 1;
  return s.airTemperature == "hourly";
}

// True if the settings ask for the series directly or if one of these five tables is wanted.
// Another table built from the series has to join the list. The budget and spread files do not
// count.
bool resultsKeepLightSeries(const RunSettings& s) {
  return s.keepsLightSeries || !s.longFile.empty() || !s.totalsFile.empty() || !s.leavesFile.empty() ||
         !s.plantsFile.empty() || !s.profileFile.empty();
}

// The result can index argv directly, because argv[0] is the program and position 1 is argv[1]. An
// unknown name gives 0, which would be the program's own entry, so callers pass names from the
// table.
int argumentPosition(const std::string& name) {
  for (std::size_t k = 0; k < sizeof kPositions / sizeof kPositions[0]; ++k) {
    if (name == kPositions[k].name) return static_cast<int>(k) + 1;
  }
  return 0;
}

// Throws RunFailure on a refusal. When help is asked the settings come back without their
// positions checked, so a caller must look at helpAsked before using anything else.
RunSettings parseCommandLine(int argc, char** argv, Log& log) {
  if (argc < 1) {
    log.diagnostic() << kUsageLine << std::endl;
    refuse("no arguments at all");
  }
  // Comes before the count of the words, which would refuse a command line holding nothing but
  // --help.
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    RunSettings help;
    help.helpAsked = true;
    return help;
  }
  const int given = argc - 1;
  const int curvesSwitch = argumentPosition("useLeafCurves");
  // The count is tested first, so argv[28] is read only when it exists.
  const bool curvesAsked = given >= curvesSwitch && parseIntArgument(argv[curvesSwitch]) == 1;
  if (given < kFacetRunPositions || (curvesAsked && given < kFacetRunPositions + 1)) {
    log.diagnostic() << "error, not enough parameters !" << std::endl;
    log.diagnostic() << kShortUsageLine << std::endl;
    std::ostringstream m;
    // A count of exactly 28 gets here only when position 28 is 1, since the facet run would have
    // passed with it; what is missing must be the curves file.
    if (given == kFacetRunPositions) {
      m << "position " << argumentPosition("curvesFile") << " (curvesFile) is missing: position " << curvesSwitch
        << " (useLeafCurves) is 1, which writes the leaf response curves to that file";
    } else {
      m << "expected 28 arguments (29 when useLeafCurves is 1), got " << given << " (canopyps --help lists them)";
    }
    refuse(m.str());
  }

  // In order: the switches of the weather and the curves file come before
  // the files they ask for.
  RunSettings s;
  // Includes the program's name and joins the words with single blanks, without quotes, so a path
  // that holds a blank looks like two words here.
  for (int k = 0; k < argc; ++k) s.commandLine += (k ? " " : "") + std::string(argv[k]);
  int position = 1;
  // Leaves position at 29, the first word behind the facet run's arguments. The curves mode reads
  // that word as its file and moves on to 30, so the options start at 29 or 30.
  for (; position <= kFacetRunPositions; ++position) readPosition(position, argv[position], s);
  if (s.useLeafCurves == 1) {
    readPosition(position, argv[position], s);
    ++position;
  }
  // Needs the positions already read, as several rules test useLeafCurves. It also runs before
  // validate, so a wrong option is reported ahead of a wrong day.
  readOptions(argc, argv, position, s, log);
  if (s.helpAsked) return s;

  validate(s);
  // Turns the single hour into a range of one: h = 12 becomes 12 to 12 by 1, which is one
  // simulated hour. This comes after validate, which has checked h and, in this case, not the
  // three fields overwritten here.
  if (s.isWholeDay == 0) {
    s.startHour = s.h;
    s.endHour = s.h;
    s.intervalHour = 1.0;
  }
  return s;
}
