#pragma once
// What a run does, derived once from its settings before anything is read:
// the hour slots every per-hour series holds, whether the results keep the
// light's six series, whether the leaf model takes the climate's hourly
// air, the plant file, and the files the run reads and writes. The checks
// and the pipeline read the plan rather than derive each again.

#include <string>
#include <vector>

#include "app/run/RunPaths.h"
#include "app/settings/CommandLine.h"

struct RunPlan {
  std::vector<double> hours;  // the run's hours, one for each slot of every per-hour series (runHours)
  bool lightSeries = false;  // resultsKeepLightSeries
  bool hourlyAir = false;    // leafTakesHourlyAir
  std::string plantFile;     // plantFileOf: empty when the canopy is one plant
  std::vector<RunPath> inputs;   // inputPaths
  std::vector<RunPath> outputs;  // outputPaths
};

RunPlan runPlan(const RunSettings& settings);
