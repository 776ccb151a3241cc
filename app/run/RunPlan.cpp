/*
 * Gathers a run's hours, switches and file lists from its settings alone; the plant file comes
 * first because inputPaths takes it.
 */
#include "app/run/RunPlan.h"

#include "app/run/PlantReader.h"
#include "shared/HourRange.h"

RunPlan runPlan(const RunSettings& s) {
  RunPlan plan;
  plan.hours = runHours(s.startHour, s.endHour, s.intervalHour);
  plan.lightSeries = resultsKeepLightSeries(s);
  plan.hourlyAir = leafTakesHourlyAir(s);
  plan.plantFile = plantFileOf(s);
  plan.inputs = inputPaths(s, plan.plantFile);
  plan.outputs = outputPaths(s);
  return plan;
}
