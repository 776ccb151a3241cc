#pragma once
// The 28 (29 in leaf-curves mode) positional arguments of a run.

#include <string>

#include "shared/Log.h"

struct RunSettings {
  int d = 0;             // day of year
  double h = 0;          // the hour simulated when isWholeDay is 0
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0, min_z = 0, max_z = 0;  // simulation box, cm
  double nd = 0;         // lattice spacing, cm
  std::string Model;     // canopy model file
  std::string out;       // facet result table
  double leaf_t = 0;     // transmittance for canopy layout 3
  double r = 0;          // reflectance for canopy layout 3
  int modelType = 0;     // canopy layout, 1 to 4
  int isWholeDay = 0;
  double startHour = 0, endHour = 0, intervalHour = 0;
  int silence = 0;       // non-zero: no progress messages
  std::string ParameterFile;
  int useN_profile_Vcmax_Jmax = 0;
  int useKn_profile = 0;
  int useWeatherDatafile = 0;
  std::string weatherFile;
  int useEnergyBalanceModel = 0;
  int useThermalModel = 0;
  int useStomataModel = 0;
  int useLeafCurves = 0;
  std::string curvesFile;

  // Options after the positional arguments.
  std::string budgetFile;  // --budget FILE: the light budget of every hour
  bool progress = false;   // --progress: the progress line even when standard error is no terminal
  bool helpAsked = false;  // --help or -h: print the usage and run nothing
  bool streamRandom = false;  // --random stream: every lattice ray draws from a stream of its own
  unsigned seed = 1;          // --seed S: the streams' seed
  int threads = 1;            // --threads N (0: every core the process may use): tracing threads
  int repeats = 1;            // --repeats K: stream mode traces every hour K times, seeds seed .. seed + K - 1
  std::string spreadFile;     // --spread FILE: the standard error of every facet-hour's PPFD
  std::string longFile;       // --long FILE: one CSV row per facet and hour
  std::string totalsFile;     // --totals FILE: the canopy totals per hour as CSV (and the day's beside it)
  std::string sky = "uniform";  // --sky uniform|isotropic|overcast: the diffuse lattice's directions
  double soilReflectance = 0;   // --soil-reflectance R, 0 to 1: the ground reflects R of what reaches it
  bool nirBand = false;         // --bands par,nir: the near-infrared traced too (stream mode)
  double soilNirReflectance = 0.25;  // --soil-nir-reflectance R, 0 to 1: the ground's in the near-infrared
  std::string failureFile;      // --failure FILE: a run that fails writes its one-line reason there
  // --engine grid|bvh: stream mode's ray engine; after parsing always named,
  // "grid" in the rand mode, and in stream mode "bvh" unless the build has
  // no BVH engine or the grid is asked for.
  std::string engine;
  // --air-temperature hourly|parameter: the air temperature of the leaf
  // model; empty when not given (the reference's, see leafTakesHourlyAir).
  std::string airTemperature;
  std::string plantFile;        // --plant-file FILE: the facet lines' plants; empty: the file beside the canopy, if any
  std::string leavesFile;       // --leaves FILE: every leaf of every plant per hour as CSV (and the day's beside it)
  std::string plantsFile;       // --plants FILE: every plant per hour as CSV (and the day's beside it)
  std::string profileFile;      // --profile FILE: the layers by height and by leaf area index, per hour, as CSV
  int profileLayers = 10;       // --layers N: the height layers of the profile
  double layerThickness = 0;    // --layer-thickness CM: the height layers' thickness instead (0: by --layers)
  double laiStep = 0.5;         // --lai-step L: the leaf area index of each layer from the top

  // False when an embedding program (the Python module) keeps the results
  // in memory and names no table: then neither the table nor its run record
  // is checked or written.
  bool writesTable = true;
  // True when an embedding program reads the light of every facet-hour by
  // kind and face: the results then keep the six light series (so do the
  // outputs that read them, see resultsKeepLightSeries); otherwise only
  // their sum.
  bool keepsLightSeries = false;

  // The command line as given, its words joined by single spaces, for the
  // run's record.
  std::string commandLine;

  // The run file the settings were read from (empty: the positional command
  // line): an input no output may replace.
  std::string runFile;
};

// Whether the leaf model takes the climate's air temperature of every hour
// (the weather file's column, or the computed day's course) rather than the
// parameter file's Tair at every hour. Not given, the reference's choice:
// the weather file's hours with a weather file, Tair with the computed
// climate.
bool leafTakesHourlyAir(const RunSettings& settings);

// Whether the run's results keep the six light series of every facet-hour:
// an embedding program asks for them, or an output reads more of the light
// than its sum (the long table its kinds and faces; the totals, leaves,
// plants and profile the direct light of their sunlit share). Otherwise the
// results are compact.
bool resultsKeepLightSeries(const RunSettings& settings);

// The most hours one run simulates (n + 1 with n the hour count): far more
// than a day at any sensible interval.
inline constexpr int kMaxHourSlots = 100000;

// The usage line printed for an empty argument vector, and the one printed
// after "error, not enough parameters !" (this one spells "modeltype").
extern const char* const kUsageLine;
extern const char* const kShortUsageLine;

// The complete usage that --help prints: every position with its unit and
// meaning, the options, and where the manual is.
std::string helpText();

// The position (1 to 29) of the argument of this name, as the usage line
// names it ("nd", "startHour", "curvesFile"); 0 for an unknown name.
int argumentPosition(const std::string& name);

// Parses argv the way atoi and atof read numbers, reads the options that
// follow the positions (arguments beginning with "--"), applies the single-hour
// rule of isWholeDay 0 and refuses values the run cannot support. Throws
// RunFailure with status 1; the usage texts are logged first. "--help" or
// "-h" as the first argument, or among the options, gives settings with
// helpAsked set and nothing else checked. Words after the positions that are
// no option are warned about and ignored.
RunSettings parseCommandLine(int argc, char** argv, Log& log);

// atoi and atof semantics: the leading numeric part, 0 when there is none.
int parseIntArgument(const char* text);
double parseRealArgument(const char* text);
