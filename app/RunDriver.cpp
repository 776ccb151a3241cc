/*
 * Carries a whole run from the command line to the written tables and turns failures into an exit
 * status. run reads the settings, parameters and climate, imports the facets into the grid and
 * sets up its cells, then either computes the leaf curves and stops or goes on to the facet run.
 * The facet run traces the hours one after another, applies the leaf model to the same grid and
 * writes the tables. Helpers report trouble by throwing RunFailure, which runCanopyps catches, so
 * no later stage runs after a failed check.
 */
#include "app/RunDriver.h"

#include <climits>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/BudgetWriter.h"
#include "app/CanopyReader.h"
#include "app/CommandLine.h"
#include "app/InputParameters.h"
#include "app/OutputFile.h"
#include "app/ResultWriter.h"
#include "app/RunStages.h"
#include "app/RunFailure.h"
#include "app/UndefinedResults.h"
#include "climate/Climate.h"
#include "geometry/HourRange.h"
#include "physiology/LeafCurves.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"
#include "tracing/CellCount.h"
#include "tracing/Grid.h"
#include "tracing/LightBudget.h"

namespace {


// The grid's cell array is sized from the box and the facet count; refuse
// before building it what would overflow or exhaust memory.
void requireGridFits(const RunSettings& s, int facetCount) {
  // Predicted from the same corners and facet count that setup_cells works with, so this must be
  // called after the import and before the cells are built.
  const CellCounts counts =
      predictCellCounts(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z), facetCount);
  const double cells = totalCells(counts);
  // A NaN count also fails this comparison and is refused.
  if (cells < kMaxGridCells) return;
  std::ostringstream m;
  m << "positions 3 to 8 (x " << s.min_x << " to " << s.max_x << ", y " << s.min_y << " to " << s.max_y << ", z "
    << s.min_z << " to " << s.max_z << ") give a box whose grid for " << facetCount << " facets would need ";
  if (std::isfinite(cells)) {
    m << cells << " cells";
  } else {
    m << "more cells than can be counted";
  }
  m << "; the run builds at most " << static_cast<long long>(kMaxGridCells)
    << ": make the box less flat or less elongated";
  throw RunFailure(kExitRefusedCommandLine, m.str());
}

// Found before hours of tracing rather than after them.
void requireWritableTable(const std::string& path) {
  if (OutputFile::canOpen(path)) return;
  // This text goes to standard output; the fuller message travels with the exception and reaches
  // standard error in runCanopyps.
  std::cout << "Unable to open file" << std::flush;
  throw RunFailure(kExitBadFile, "cannot open result file '" + path + "' for writing");
}

void requireWritableFile(const std::string& path, const char* what) {
  if (!OutputFile::canOpen(path)) {
    throw RunFailure(kExitBadFile, std::string("cannot open ") + what + " file '" + path + "' for writing");
  }
}

// A table of nan or inf must not look like a result.
void requireDefinedResults(const std::string& undefined, const InputParameters& p, bool stomataUsed,
                           const RunSettings& s, const char* what) {
  if (undefined.empty()) return;
  std::string m = "the results hold " + undefined + "; no " + what + " written";
  const std::string outOfRange = leafParametersOutOfRange(p, stomataUsed);
  if (!outOfRange.empty()) {
    m += ": " + s.ParameterFile + " has " + outOfRange;
  } else {
    m += ": check the leaf parameters of " + s.ParameterFile;
    if (s.useWeatherDatafile == 1) m += " and the air temperatures of " + s.weatherFile;
  }
  throw RunFailure(kExitBadFile, m);
}





// error is taken by reference because callers run the check within the same argument list: the
// text is read only here, after the check has filled it, whatever order the arguments are
// evaluated in.
void requireListEntries(bool ok, const std::string& error, const RunSettings& s) {
  if (!ok) throw RunFailure(kExitBadFile, s.ParameterFile + ": " + error);
}

void runLeafCurves(const RunSettings& s, const InputParameters& parameters) {
  std::string error;
  requireListEntries(LeafPS::check_leaf_entries(1, parameters, 0, error), error, s);
  PSparameters leaf;
  leaf.prepare(parameters, 1, 0.1, 1000.0, 0, 0);
  // The same three values go to the calculation, the check and the writer, which keeps the columns
  // of the table in step with the curves.
  const double co2[3] = {100, 370, 550};
  LeafCurves curves;
  const std::vector<double> values = curves.runCurves(leaf, parameters, "PPFD", 1.0, 2001.0, "A", "CO2", co2);
  // The false leaves the stomatal parameters out when the message looks for a cause.
  requireDefinedResults(firstUndefinedCurveValue(values, co2), parameters, false, s, "curves");
  writeCurvesTable(values, co2, s.curvesFile);
}

int run(int argc, char** argv) {
  const RunSettings s = parseCommandLine(argc, argv);
  InputParameters parameters = loadParameters(s);
  Climate climate = fillClimate(s, parameters);

  // The area of one square of the ray lattice, times the factor from cm2 to m2: nd 0.5 gives 0.25
  // * 1e-4 = 2.5e-5.
  auto grid = std::make_unique<Grid>(s.nd * s.nd * 1e-4);
  if (s.silence == 0) std::cout << "new Grid OK, import data ..." << std::endl;
  import_data(s.modelType, s.Model, *grid, s.leaf_t, s.r, s.startHour, s.endHour, s.intervalHour, parameters);
  const std::size_t facetCount = grid->get_triangles().size();
  if (facetCount == 0) throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds no facet");
  if (s.silence == 0) {
    std::cout << "import data OK, total " << facetCount << " triangles, setup cells ..." << std::endl;
  }
  // Must precede the narrowing to int below, which could otherwise give a wrong or negative count.
  if (facetCount > static_cast<std::size_t>(INT_MAX)) {
    throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds more facets than the grid can count");
  }
  requireGridFits(s, static_cast<int>(facetCount));
  grid->setup_cells(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z));
  if (s.silence == 0) {
    std::cout << "setup cells OK, total " << grid->get_cells().size() << " cells (" << grid->get_triangles().size()
              << " triangles)" << std::endl;
    std::cout << "tracing direct light ... ..." << std::endl;
  }

  // The curves need no traced light, so this mode leaves before the result file, the facets' list
  // entries and the budget are looked at.
  if (s.useLeafCurves == 1) {
    runLeafCurves(s, parameters);
    return kExitOk;
  }

  // Fail before hours of tracing rather than after them.
  std::string error;
  requireListEntries(
      LeafPS::check_list_entries(grid->get_triangles(), parameters, s.useN_profile_Vcmax_Jmax, error), error, s);
  requireWritableTable(s.out);

  // The light budget, when asked for: the tracer books every fate of the
  // light on the hour's record; without it the tracer books nothing extra.
  LightBudget budget;
  const bool wantBudget = !s.budgetFile.empty();
  if (wantBudget) {
    requireWritableFile(s.budgetFile, "budget");
    // Sized once, before tracing: traceHour receives pointers to the elements, which a later
    // resize could leave dangling.
    budget.hours.resize(static_cast<std::size_t>(hourSlots(s.startHour, s.endHour, s.intervalHour)));
    grid->budget = &budget;
  }

  const int n = hourCount(s.startHour, s.endHour, s.intervalHour);
  // Both ends count: n = 12 traces 13 hours, indices 0 to 12, and a negative n traces none.
  // Without a budget the hour's record is null.
  for (int i = 0; i <= n; ++i) traceHour(*grid, s, climate, i, wantBudget ? &budget.hours[i] : nullptr);
  // The grid holds a bare pointer to a local that is destroyed before the grid is, so it is
  // cleared as soon as tracing ends.
  grid->budget = nullptr;

  LeafPS leafModel;
  // Runs once over all hours, after the loop, since it works from the light that tracing left on
  // the grid's facets.
  leafModel.run_FarquharModel(grid.get(), s.startHour, s.endHour, s.intervalHour, parameters, climate,
                              s.useWeatherDatafile, s.useKn_profile, s.useEnergyBalanceModel, s.useThermalModel,
                              s.useStomataModel, s.useN_profile_Vcmax_Jmax);

  const bool stomataUsed = s.useStomataModel == 1 || s.useEnergyBalanceModel == 1;
  // Checked before either table is written, so undefined values leave neither a result table nor a
  // budget behind.
  requireDefinedResults(firstUndefinedFacetValue(grid->get_triangles(), s), parameters, stomataUsed, s, "table");
  writeFacetTable(grid->get_triangles(), s);
  if (wantBudget) writeBudgetFile(budget, s);
  return kExitOk;
}

}  // namespace

// Returns the status carried by a RunFailure, or kExitBadFile when memory runs out; exceptions of
// other types pass through to the caller.
int runCanopyps(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const RunFailure& failure) {
    // Flushed first so that progress text comes out ahead of the error when both streams go to one
    // terminal.
    std::cout << std::flush;
    std::cerr << "canopyps: " << failure.what() << std::endl;
    return failure.status();
  } catch (const std::bad_alloc&) {
    std::cout << std::flush;
    std::cerr << "canopyps: out of memory" << std::endl;
    return kExitBadFile;
  }
}
