#include "app/run/RunPipeline.h"

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "app/aggregates/GroupTables.h"
#include "app/aggregates/LeafGroups.h"
#include "app/aggregates/Profile.h"
#include "app/aggregates/ProfileTable.h"
#include "app/tables/BudgetWriter.h"
#include "app/warnings/BoxTop.h"
#include "app/run/CanopyReader.h"
#include "app/run/LeafAir.h"
#include "app/run/NirBand.h"
#include "app/run/PlantReader.h"
#include "app/tables/LongTable.h"
#include "app/tables/NirTables.h"
#include "app/outputs/OutputGroup.h"
#include "app/run/ParameterChecks.h"
#include "app/run/RunPlan.h"
#include "app/tables/ResultWriter.h"
#include "app/run/RunChecks.h"
#include "app/run/RunEngine.h"
#include "app/settings/RunFailure.h"
#include "app/tables/RunRecord.h"
#include "app/warnings/RunWarnings.h"
#include "app/warnings/SunDownLight.h"
#include "app/warnings/UnusedParameters.h"
#include "app/warnings/WeatherSiteCheck.h"
#include "app/tables/TotalsTable.h"
#include "app/run/UndefinedResults.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "physiology/LeafCurves.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"
#include "tracing/grid/RayEngine.h"
#include "tracing/hours/HourLight.h"
#include "tracing/hours/LightTracing.h"
#include "tracing/rays/LightBudget.h"

ParameterFileRead loadParameters(const RunSettings& s, Log& log) {
  ParameterFileRead file = readParameterFile(s.ParameterFile, log);
  const InputParameters::LoadReport& report = file.report;
  // Running on undefined physiology constants would report garbage as
  // success; so would a file that sets nothing (empty, or not a parameter
  // file at all).
  if (!report.opened) {
    throw RunFailure(kExitBadFile, "cannot open parameter file '" + s.ParameterFile + "': " + report.reason);
  }
  if (report.readErrorLine != 0) {
    throw RunFailure(kExitBadFile, s.ParameterFile + ":" + std::to_string(report.readErrorLine) +
                                       ": read error; the parameter file could not be read to its end");
  }
  if (report.linesApplied == 0) {
    throw RunFailure(kExitBadFile, "parameter file '" + s.ParameterFile +
                                       "' sets no parameter: no line holds a known key and its value");
  }
  // What the run does not read, decided once for the checks and warnings.
  const std::set<std::string> unused = unusedValues(s).names();
  checkParameterFile(s, file, unused, log);
  warnMissingParameters(s, report, unused, log);
  file.parameters.DOY = s.d;
  return file;
}

Climate fillClimate(const RunSettings& s, const std::vector<double>& hours, const InputParameters& p, Log& log) {
  Climate climate;
  if (s.useWeatherDatafile == 1) {
    std::string error;
    if (!climate.climate_search_fromFile(s.weatherFile, p.latitude, p.solarTimeNoon, s.d, hours, log, error)) {
      throw RunFailure(kExitBadFile, error);
    }
  } else {
    climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, s.d, hours, log, p);
  }
  return climate;
}

namespace {

void ended(RunHooks* hooks, RunStage stage) {
  if (hooks) hooks->stageEnded(stage);
}

void logHourBlock(const RunSettings& s, const Climate& climate, int i, Log& log) {
  const Vector3D& sun = climate.sunDirection[i];
  std::ostream& out = log.progress();
  out << "day:  " << s.d << std::endl;
  out << "hour: " << s.startHour + i * s.intervalHour << std::endl;
  out << "direct light PPFD:  " << climate.directPPFD[i] << std::endl;
  out << "diffuse light PPFD: " << climate.diffusePPFD[i] << std::endl;
  out << "x : (" << s.min_x << ", " << s.max_x << ")" << std::endl;
  out << "y : (" << s.min_y << ", " << s.max_y << ")" << std::endl;
  out << "z : (" << s.min_z << ", " << s.max_z << ")" << std::endl;
  out << "light_nearest_distance : " << s.nd << std::endl;
  out << "direct light direction : (" << sun.x << ", " << sun.y << ", " << sun.z << ")" << std::endl;
}

// How the settings trace the run's light.
LightTracing lightTracing(const RunSettings& s) {
  LightTracing how;
  how.lattice = RayLattice{s.min_x, s.max_x, s.min_y, s.max_y, s.max_z, s.nd};
  how.streams = s.streamRandom;
  how.seed = s.seed;
  how.threads = s.threads;
  how.repeats = s.repeats;
  skyNamed(s.sky, how.sky);
  how.soilReflectance = s.soilReflectance;
  return how;
}

// Every hour's light, booked on the run's results and budget; the errors of
// stream mode's repeats kept beside them.
void traceHours(const RunSettings& s, const RayEngine& engine, const Climate& climate,
                const InputParameters& parameters, int hours, RunOutcome& run, Log& log, RunHooks* hooks) {
  const LightTracing how = lightTracing(s);
  HourLight light(engine, run.facets, run.results, run.budget, how, log);
  // The near-infrared: the same integrator on the same engine, with the
  // band's optics, streams and results; its console lines are dropped (the
  // hour's lines are the PAR's), its warnings and notes told after.
  NirFacets nirOptics;
  std::ostringstream nirOut, nirErr;
  Log nirLog(nirOut, nirErr, true);
  std::unique_ptr<HourLight> nir;
  if (s.nirBand) {
    nirOptics = nirFacets(run.facets, parameters, s);
    run.summary.nirOptics = nirOptics.source;
    const NirIncident incident = nirIncident(s, climate);
    run.nirBand = true;
    run.nirDirect = incident.direct;
    run.nirDiffuse = incident.diffuse;
    run.summary.nirSource = incident.source;
    run.nir = FacetResults(run.facets.size(), run.results.hours());
    run.nirBudget.hours.resize(run.budget.hours.size());
    nir = std::make_unique<HourLight>(engine, nirOptics.facets, run.nir, run.nirBudget, nirTracing(how, s), nirLog);
  }
  auto tracedRays = [&] { return light.tracedRays() + (nir ? nir->tracedRays() : 0); };
  HourLight::HourShare share;
  if (hooks) share = [hooks](double done) { hooks->hourShare(done); };
  for (int i = 0; i < hours; ++i) {
    if (hooks) hooks->hourStarted(i, hours);
    logHourBlock(s, climate, i, log);
    long rays = light.traceHour(i, climate.sunDirection[i], climate.directPPFD[i], climate.diffusePPFD[i], share);
    if (nir) rays += nir->traceHour(i, climate.sunDirection[i], run.nirDirect[i], run.nirDiffuse[i], share);
    run.summary.latticeRays += static_cast<std::uint64_t>(rays);
    if (hooks) hooks->hourTraced(i, rays, tracedRays());
  }
  run.summary.tracedRays = tracedRays();
  for (const Notice& told : nirLog.notices()) log.tell(told);
  // The energy balance reads each facet-hour's near-infrared beside its PAR.
  if (nir) {
    run.results.absorbedNir.resize(run.nir.facets() * run.nir.hours());
    for (std::size_t k = 0; k < run.results.absorbedNir.size(); ++k) run.results.absorbedNir[k] = run.nir.absorbedFlux(k);
  }
  for (int i = 0; i < hours; ++i) {
    run.incident.push_back({climate.sunDirection[i], climate.directPPFD[i], climate.diffusePPFD[i]});
  }
  if (light.repeated()) {
    run.repeated = true;
    run.ppfdError = light.takePpfdError();
    run.budgetError = light.takeBudgetError();
  }
}

// The run's outputs, each open on its temporary file in the run's group of
// outputs: their streams by kind ("result", "budget", "daily totals", as
// RunPaths.h names them), and the table's file, which its record reads back.
struct OpenOutputs {
  std::map<std::string, std::ostream*> streams;
  OutputFile* table = nullptr;
};

// Every output of the facet run but its record, opened in the order of the
// list the checks read: the table first (an unwritable one prints "Unable
// to open file"), the spread only when the hours were repeated.
OpenOutputs openOutputs(const std::vector<RunPath>& paths, bool repeated, OutputGroup& outputs, Log& log) {
  OpenOutputs open;
  for (const RunPath& o : paths) {
    if (o.kind == "failure" || o.kind == "curves" || o.kind == "run record" || (o.kind == "spread" && !repeated)) {
      continue;
    }
    OutputFile* file = nullptr;
    try {
      file = &outputs.open(o.path, o.kind.c_str());
    } catch (const RunFailure&) {
      if (o.kind == "result") log.diagnostic() << "Unable to open file" << std::flush;
      throw;
    }
    open.streams[o.kind] = &file->stream();
    if (o.kind == "result") {
      open.table = file;
      log.progress() << "open output file OK" << std::endl;
    }
  }
  return open;
}

// The leaves, the plants (each hour's and the day's) and the profiles.
void writeAggregateOutputs(const RunSettings& s, const RunOutcome& run, const OpenOutputs& open) {
  const std::vector<Triangle>& facets = run.facets;
  const std::map<std::string, std::ostream*>& out = open.streams;
  for (const bool leaves : {true, false}) {
    const char* kind = leaves ? "leaves" : "plants";
    if (!out.count(kind)) continue;
    const std::vector<LeafGroup> groups =
        leaves ? leafGroups(facets, run.results, run.table) : plantGroups(facets, run.results, run.table);
    writeHourlyGroupsCsv(*out.at(kind), groups, run.table, leaves);
    writeDailyGroupsCsv(*out.at(std::string("daily ") + kind), s.d, groups, run.table, leaves);
  }
  if (out.count("profile")) {
    const ProfileCut cut = profileCut(s);
    writeProfileCsv(*out.at("profile"), profileLayers(facets, run.results, run.table, cut), run.table);
  }
}

// The table, the budget, the spread, the long table, the totals, the
// leaves, the plants, the profile and the record, each to its temporary
// file, then all moved into place together: every output of the run is new,
// or none.
void writeFacetOutputs(const RunSettings& s, const RunOutcome& run, Log& log) {
  const std::vector<Triangle>& facets = run.facets;
  const FacetResults& results = run.results;
  OutputGroup outputs;
  const OpenOutputs open = openOutputs(outputPaths(s), run.repeated, outputs, log);
  const std::map<std::string, std::ostream*>& out = open.streams;
  FileDigest written;  // the table's size and checksum, taken as it is written
  if (out.count("result")) writeFacetTable(*out.at("result"), facets, results, run.table, &written);
  if (out.count("budget")) {
    writeBudgetTable(*out.at("budget"), run.budget, run.table, run.repeated ? &run.budgetError : nullptr);
  }
  if (out.count("near-infrared budget")) {
    writeBudgetTable(*out.at("near-infrared budget"), run.nirBudget, run.table, nullptr, true);
  }
  if (out.count("spread")) writeSpreadTable(*out.at("spread"), facets, run.ppfdError, run.table);
  const FacetResults* nir = run.nirBand ? &run.nir : nullptr;
  if (out.count("long table")) writeLongTable(*out.at("long table"), facets, results, run.table, nir);
  if (out.count("totals")) {
    const std::vector<HourlyTotals> hourly = hourlyTotals(facets, results, run.table);
    const NirTotals nirSums = nir ? nirTotals(*nir, run.table) : NirTotals();
    writeHourlyTotalsCsv(*out.at("totals"), hourly, nir ? &nirSums : nullptr);
    writeDailyTotalsCsv(*out.at("daily totals"), s.d, hourly, dailyTotals(hourly), nir ? &nirSums : nullptr);
  }
  writeAggregateOutputs(s, run, open);
  OutputFile* const table = open.table;
  // A table written straight to a device or a pipe has no file beside it.
  if (table && !table->direct()) {
    outputs.finish(*table);
    writeRunRecordText(outputs.open(runRecordPath(s.out), "run record").stream(), s, run.summary, run.budget,
                       written, run.incident);
  }
  // Console lines lost on a full standard output fail the run before any
  // output is replaced.
  if (log.outputFailed()) throw RunFailure(kExitBadFile, "could not write to standard output");
  outputs.commitAll();

  std::ostream& progress = log.progress();
  progress << "write data to output file Finish, total " << facets.size() << " triangles" << std::endl;
  progress << "program End" << std::endl;
  progress << std::string(50, '=') << std::endl;
  progress << std::endl;
}

std::vector<double> computeLeafCurves(const RunSettings& s, const InputParameters& parameters, Log& log) {
  PSparameters leaf;
  leaf.prepare(parameters, 1, 0.1, 1000.0, 0, 0);
  std::vector<double> values =
      LeafCurves::runCurves(leaf, parameters, "PPFD", 1.0, 2001.0, "A", "CO2", kCurvesCO2, log);
  requireDefinedResults(firstUndefinedCurveValue(values, kCurvesCO2), parameters, false, s, "curves");
  // The CO2 sets Ca, which the Farquhar model alone never reads: say so
  // rather than let three lines on top of each other pass for a finding.
  log.note("", "the three CO2 curves coincide: this mode runs the Farquhar model alone on the Ci that the leaf's "
               "preparation fixed at 0.7 Ca of the parameter file; for curves of the whole leaf model against "
               "CO2, Ci, PPFD or temperature run canopyps curves (docs/curves-and-fits.md)");
  return values;
}

}  // namespace

ProfileCut profileCut(const RunSettings& s) {
  ProfileCut cut;
  cut.floor = s.min_z;
  cut.layers = s.profileLayers;
  cut.thickness = s.layerThickness;
  cut.laiStep = s.laiStep;
  return cut;
}

RunOutcome simulateRun(const RunSettings& s, Log& log, RunHooks* hooks) {
  const RunPlan plan = runPlan(s);
  requireDistinctFiles(plan.inputs, plan.outputs);
  const int hours = static_cast<int>(plan.hours.size());
  if (s.useLeafCurves != 1) requireTraceableLattice(s, hours);
  RunOutcome run;
  RunSummary& summary = run.summary;
  ParameterFileRead file = loadParameters(s, log);
  InputParameters& parameters = file.parameters;
  Climate climate = fillClimate(s, plan.hours, parameters, log);
  // The leaf curves trace no light: the weather's does not matter there.
  if (s.useLeafCurves != 1) {
    warnWeatherSite(s, parameters, log);
    warnLightWithSunDown(s, parameters, climate, log);
  }

  log.progress() << "new Grid OK, import data ..." << std::endl;
  const std::string& plantFile = plan.plantFile;
  const PlantNumbers plants = plantFile.empty() ? PlantNumbers() : readPlantNumbers(plantFile);
  run.facets = import_data(s.modelType, s.Model, s.leaf_t, s.r, parameters, log, s.threads,
                           plantFile.empty() ? nullptr : &plants);
  // Each input's checksum for the run's record, as the run has read it.
  if (s.writesTable && s.useLeafCurves != 1) summary.inputs = readInputsAgain(s);
  const std::vector<Triangle>& facets = run.facets;
  requireFacets(s, facets.size());
  run.table = tableFrame(s, facets);
  run.table.sun = climate.sunDirection;
  run.table.directPPFD = climate.directPPFD;
  summary.plantFile = plantFile;
  summary.leafAreaIndex = leafAreaIndexOf(s, facets, run.table);
  warnCanopyOutsideBox(s, facets, run.table, log);
  log.progress() << "import data OK, total " << facets.size() << " triangles, setup cells ..." << std::endl;
  summary.facets = facets.size();
  ended(hooks, RunStage::Inputs);

  const std::unique_ptr<RayEngine> engine = buildRunEngine(s, facets, hours, plan.lightSeries, summary, log);
  log.progress() << "tracing direct light ... ..." << std::endl;

  // Fail before hours of tracing (or the curves) rather than after them;
  // the values that take no part are told once the run is sure to go on.
  summary.unusedValues = requireRunnableLeafModel(s, facets, file, plan.outputs, log);
  if (s.useLeafCurves == 1) {
    run.curves = computeLeafCurves(s, parameters, log);
    return run;
  }
  ended(hooks, RunStage::Cells);
  const std::vector<double>* air = plan.hourlyAir ? &leafModelAir(s, parameters, climate, log) : nullptr;
  noteHighBoxTop(s, facets, log);
  warnCoarseLattice(s, facets, run.table, climate, log);

  summary.hours = static_cast<std::size_t>(hours);
  run.results = FacetResults(facets.size(), static_cast<std::size_t>(hours), plan.lightSeries);
  FacetResults& results = run.results;
  // The light budget: the tracing books every fate of the light on the
  // hour's record. Its totals go to the run's record; its hours to the
  // budget table when one is asked for.
  run.budget.hours.resize(static_cast<std::size_t>(hours));
  traceHours(s, *engine, climate, parameters, hours, run, log, hooks);
  ended(hooks, RunStage::Tracing);
  warnImplausibleAbsorption(facets, run.table, results, climate, log);
  warnTracingBoundLoss(s, facets, run.table, run.budget, climate, log);

  const LeafModelSwitches switches{s.useN_profile_Vcmax_Jmax, s.useKn_profile, s.useEnergyBalanceModel,
                                   s.useThermalModel, s.useStomataModel};
  const LeafCheckReport checks =
      LeafPS::run_FarquharModel(facets, results, parameters, air, switches, log, s.threads);
  summary.leafFacetsEvaluatedAgain = checks.facetsEvaluatedAgain;
  ended(hooks, RunStage::LeafModel);
  warnFailedLeafChecks(facets, run.table, checks, log);

  const bool stomataUsed = s.useStomataModel == 1 || s.useEnergyBalanceModel == 1;
  requireDefinedResults(firstUndefinedFacetValue(facets, results, run.table), parameters, stomataUsed, s, "table");
  return run;
}

void writeRunOutputs(const RunSettings& s, const RunOutcome& run, Log& log) {
  if (s.useLeafCurves == 1) {
    writeCurvesTable(run.curves, kCurvesCO2, s.curvesFile, log);
  } else {
    writeFacetOutputs(s, run, log);
  }
}

RunSummary runModel(const RunSettings& s, Log& log, RunHooks* hooks) {
  const RunOutcome run = simulateRun(s, log, hooks);
  if (hooks) hooks->outputsDue();
  writeRunOutputs(s, run, log);
  if (s.useLeafCurves != 1) ended(hooks, RunStage::Tables);
  return run.summary;
}
