#pragma once
// The run after its command line, one pipeline for the program and the
// benchmark: parameters, climate, canopy and cells; then either the leaf
// response curves, or every hour's light, the leaf model and the tables.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/aggregates/Profile.h"
#include "app/settings/CommandLine.h"
#include "app/tables/RunOutcome.h"
#include "climate/Climate.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "inputs/ParameterFileRead.h"
#include "shared/Log.h"
#include "tracing/rays/LightBudget.h"

// The stages of a facet run, in order.
enum class RunStage { Inputs, Cells, Tracing, LeafModel, Tables };

// Told how a run is getting on; the benchmark's clocks listen here.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // `stage` has just ended (Inputs: parameters, climate and the canopy
  // read; Cells: the grid built and the run's inputs checked).
  virtual void stageEnded(RunStage) {}
  // Hour index `hourIndex` of `hours` is about to be traced.
  virtual void hourStarted(int /*hourIndex*/, int /*hours*/) {}
  // Of the hour being traced, `share` (0 to 1) is done: the direct lattice
  // is the first half, the diffuse lattice the second.
  virtual void hourShare(double /*share*/) {}
  // Hour index `hourIndex` is traced: its lattice rays, and the rays traced
  // since the run began, lattice and scattered.
  virtual void hourTraced(int /*hourIndex*/, long /*latticeRays*/, std::uint64_t /*tracedRays*/) {}
  // The results are made and the outputs are about to be written: the last
  // moment a hook can end the run (by throwing) with nothing written.
  virtual void outputsDue() {}
};

// Loads the parameter file and sets DOY; warns about words close to a key
// and about keys the run reads that the file does not set. Throws
// RunFailure (status 2) when the file cannot be opened or sets nothing, or
// when checkParameterFile (app/run/ParameterChecks.h) refuses it. Gives the
// values with what the reading found, for the checks once the canopy is read.
ParameterFileRead loadParameters(const RunSettings& settings, Log& log);

// The climate of each of `hours` (the run plan's), from the weather file or
// computed. Throws RunFailure (status 2) when the weather file cannot serve
// every hour.
Climate fillClimate(const RunSettings& settings, const std::vector<double>& hours, const InputParameters& parameters,
                    Log& log);

// The cut of the profile the settings ask for: height layers from the box's
// floor (min_z).
ProfileCut profileCut(const RunSettings& settings);

// The run up to its tables: the inputs read and checked, every hour traced,
// the leaf model run (or the leaf curves computed). Every output the
// settings name is checked writable first, so that hours of tracing do not
// end in an output that cannot be written.
RunOutcome simulateRun(const RunSettings& settings, Log& log, RunHooks* hooks = nullptr);

// The outputs the settings name, all replaced together or none: the table
// (unless settings.writesTable is false) with its run record, the budget, the
// spread, the long table and the totals; or the curves table.
void writeRunOutputs(const RunSettings& settings, const RunOutcome& outcome, Log& log);

// The whole run, simulated and written. Throws RunFailure as the program
// fails (the caller maps it to the exit status).
RunSummary runModel(const RunSettings& settings, Log& log, RunHooks* hooks = nullptr);
