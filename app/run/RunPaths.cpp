/*
 * Derives from the settings which files a run touches, so that the checks before tracing and the
 * opening of outputs after it share one list. The kind string ties them together: the pipeline
 * stores each open stream under its kind and looks it up by that text, so both must change
 * together. Outputs are checked and opened in the order listed.
 */
#include "app/run/RunPaths.h"

#include "app/run/NirBand.h"
#include "app/tables/NirTables.h"
#include "app/tables/RunRecord.h"
#include "app/tables/TotalsTable.h"

namespace {

std::string atPosition(const char* position) {
  return " (position " + std::to_string(argumentPosition(position)) + ")";
}

}  // namespace

std::vector<RunPath> outputPaths(const RunSettings& s) {
  std::vector<RunPath> outputs;
  if (s.useLeafCurves == 1) outputs.push_back({s.curvesFile, "the curves file" + atPosition("curvesFile"), "curves", ""});
  if (!s.failureFile.empty()) outputs.push_back({s.failureFile, "the failure file (--failure)", "failure", ""});
  // A curves run stops here with at most two entries, so a budget or totals file also named in the
  // settings is neither checked nor opened.
  if (s.useLeafCurves == 1) return outputs;
  if (s.writesTable) {
    outputs.push_back({s.out, "the result file" + atPosition("out"), "result", ""});
    outputs.push_back({runRecordPath(s.out), "the run record", "run record", s.out});
  }
  if (!s.budgetFile.empty()) outputs.push_back({s.budgetFile, "the budget file (--budget)", "budget", ""});
  // Tracing fills the near-infrared budget only with nirBand set, so without it no such file is
  // listed.
  if (!s.budgetFile.empty() && s.nirBand) {
    outputs.push_back({nirBudgetPath(s.budgetFile), "the near-infrared budget (beside --budget)", "near-infrared budget", ""});
  }
  // Listed even if the hours are not repeated: the path is still checked, and openOutputs then
  // skips it.
  if (!s.spreadFile.empty()) outputs.push_back({s.spreadFile, "the spread file (--spread)", "spread", ""});
  if (!s.longFile.empty()) outputs.push_back({s.longFile, "the long table (--long)", "long table", ""});
  if (!s.totalsFile.empty()) {
    outputs.push_back({s.totalsFile, "the totals file (--totals)", "totals", ""});
    // Hourly and daily files must be listed as a pair: the writer tests for the hourly stream
    // only, then takes the daily one with at(), which throws if it is absent.
    outputs.push_back(
        {dailyTotalsPath(s.totalsFile), "the daily totals file (beside --totals)", "daily totals", ""});
  }
  if (!s.leavesFile.empty()) {
    outputs.push_back({s.leavesFile, "the leaves file (--leaves)", "leaves", ""});
    outputs.push_back({dailyTotalsPath(s.leavesFile), "the daily leaves file (beside --leaves)", "daily leaves", ""});
  }
  if (!s.plantsFile.empty()) {
    outputs.push_back({s.plantsFile, "the plants file (--plants)", "plants", ""});
    outputs.push_back({dailyTotalsPath(s.plantsFile), "the daily plants file (beside --plants)", "daily plants", ""});
  }
  if (!s.profileFile.empty()) outputs.push_back({s.profileFile, "the profile file (--profile)", "profile", ""});
  return outputs;
}

std::vector<RunPath> inputPaths(const RunSettings& s, const std::string& plants) {
  std::vector<RunPath> inputs = {{s.Model, "the canopy model file" + atPosition("Model"), "canopy model", ""},
                                   {s.ParameterFile, "the parameter file" + atPosition("ParameterFile"),
                                    "parameter", ""}};
  if (s.useWeatherDatafile == 1) {
    inputs.push_back({s.weatherFile, "the weather data file" + atPosition("weatherFile"), "weather data", ""});
  }
  if (s.useLeafCurves != 1) {
    // The wording follows the setting, while the path comes from the caller's argument.
    const std::string how = s.plantFile.empty() ? " (beside the canopy)" : " (--plant-file)";
    if (!plants.empty()) inputs.push_back({plants, "the plant file" + how, "plant", ""});
    const std::string nirOptics = nirOpticsFileOf(s);
    if (!nirOptics.empty()) {
      inputs.push_back({nirOptics, "the near-infrared optics file (beside the canopy)", "near-infrared optics", ""});
    }
  }
  // As an input, the run file cannot be overwritten by an output.
  if (!s.runFile.empty()) inputs.push_back({s.runFile, "the run file", "run", ""});
  return inputs;
}
