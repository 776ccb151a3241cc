/*
 * Expands a run file into planned runs and turns a planned run's words into settings. The runs are
 * the product of scenarios and days. In a season each run's id comes first, because its output
 * paths are built from it, and its words come last, because they carry those paths. The settings
 * are then read by the parser that serves the command line, so a planned run meets the same
 * refusals as a typed one.
 */
#include "app/seasons/SeasonRuns.h"

#include <cstdio>

#include "app/settings/RunFailure.h"
#include "app/runfiles/RunFileCommand.h"

std::vector<Scenario> scenariosOf(const RunFile& f) {
  std::vector<Scenario> scenarios;
  for (const NamedFile& p : f.parameterFiles) {
    if (f.weatherFiles.empty()) {
      scenarios.push_back({p.name, p.path, std::string()});
      continue;
    }
    for (const NamedFile& w : f.weatherFiles) {
      // Parameter files a and b with listed weather u and v give a+u, a+v, b+u, b+v; unlisted
      // weather leaves the name at a or b.
      scenarios.push_back({f.weatherListed ? p.name + "+" + w.name : p.name, p.path, w.path});
    }
  }
  return scenarios;
}

std::string runId(const std::string& scenario, int day) {
  char digits[16];
  // The width pads and does not cut: day 7 gives "_day007".
  std::snprintf(digits, sizeof digits, "%03d", day);
  return scenario + "_day" + digits;
}

std::string seasonFile(const std::string& folder, const std::string& id, const char* suffix) {
  return folder + id + suffix;
}

std::vector<PlannedRun> plannedRuns(const RunFile& file, const std::string& folder) {
  // A season's runs write their console to their logs: the progress line
  // is the season's own.
  RunFile f = file;
  if (f.season) f.progress = false;
  std::vector<PlannedRun> runs;
  for (const Scenario& scenario : scenariosOf(f)) {
    for (int day : f.days) {
      PlannedRun run;
      run.id = runId(scenario.name, day);
      run.day = day;
      run.scenario = scenario;
      if (f.season) {
        run.outputs.table = seasonFile(folder, run.id, ".txt");
        run.outputs.totals = seasonFile(folder, run.id, ".totals.csv");
        if (f.seasonLong) run.outputs.longTable = seasonFile(folder, run.id, ".long.csv");
        if (f.seasonBudget) run.outputs.budget = seasonFile(folder, run.id, ".budget.txt");
        if (f.seasonSpread) run.outputs.spread = seasonFile(folder, run.id, ".spread.txt");
        run.log = seasonFile(folder, run.id, ".log");
      } else {
        run.outputs = f.outputs;
      }
      run.words = positionalWords(f, day, scenario.parameterFile, scenario.weatherFile, run.outputs);
      // A season's run that fails says why in a file of its own, which
      // collect reads: the reason as a value, not a line to find in the log.
      if (f.season) {
        // Options go behind the positional words, since the parser looks for them only there.
        run.words.push_back("--failure");
        run.words.push_back(seasonFile(folder, run.id, ".failed"));
      }
      runs.push_back(run);
    }
  }
  return runs;
}

RunSettings settingsOf(const std::string& program, const PlannedRun& run, const std::string& file, Log& log) {
  std::vector<std::string> args = {program};
  args.insert(args.end(), run.words.begin(), run.words.end());
  std::vector<char*> argv;
  // The pointers aim into the strings of args, so args must not grow or be reordered from here
  // until the parse is done.
  for (std::string& a : args) argv.push_back(&a[0]);
  try {
    RunSettings settings = parseCommandLine(static_cast<int>(args.size()), argv.data(), log);
    settings.runFile = file;
    return settings;
  } catch (const RunFailure& failure) {
    throw RunFailure(failure.status(), file + ": " + failure.what() + " (in the positional command of day " +
                                           std::to_string(run.day) + ", scenario " + run.scenario.name +
                                           ": canopyps run --print-positional " + file + " shows it)");
  }
}
