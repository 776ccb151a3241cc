#include "bench/WholeRun.h"

#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "app/CanopyReader.h"
#include "app/CommandLine.h"
#include "inputs/InputParameters.h"
#include "app/ResultWriter.h"
#include "app/RunFailure.h"
#include "app/RunStages.h"
#include "bench/HitCounter.h"
#include "climate/Climate.h"
#include "shared/Constants.h"
#include "shared/HourRange.h"
#include "physiology/LeafPS.h"
#include "tracing/Grid.h"

// The stages below are those of app/RunDriver.cpp, in its order and with its
// arguments; only the clocks and the ray counts are new. Keep the two in step:
// the bench compares this run's table with the program's byte for byte.

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}


// Payload of a facet's twelve hour series.
std::uint64_t seriesBytes(const Triangle& f) {
  std::uint64_t bytes = 0;
  for (const HourSeries<double>* series : {&f.directFront, &f.directBack, &f.diffuseFront, &f.diffuseBack,
                                            &f.scatteredFront, &f.scatteredBack, &f.Tleaf, &f.gs, &f.Ci, &f.Isat,
                                            &f.A}) {
    bytes += series->size() * sizeof(double);
  }
  return bytes + f.RbcLim.size() * sizeof(int);
}

// The facets' own data: nine vertex coordinates, the eight leaf attributes
// (leafID, leafL, pos, depth, SPAD, Kt, Kr, NpArea) and the hour series.
std::uint64_t facetDataBytes(const std::vector<Triangle*>& facets) {
  const std::uint64_t fixed = 9 * sizeof(double) + sizeof(int) + 7 * sizeof(double);
  std::uint64_t bytes = 0;
  for (const Triangle* f : facets) bytes += fixed + seriesBytes(*f);
  return bytes;
}

// What the facet objects take as built: the Triangle objects and the
// payload of their series (allocator overhead not counted).
std::uint64_t facetObjectBytes(const std::vector<Triangle*>& facets) {
  std::uint64_t bytes = 0;
  for (const Triangle* f : facets) bytes += sizeof(Triangle) + seriesBytes(*f);
  return bytes;
}

}  // namespace

WholeRunFigures runWholeRun(int argc, char** argv, std::ostream& progress) {
  WholeRunFigures figures;
  const Clock::time_point runStart = Clock::now();

  Clock::time_point stage = Clock::now();
  const RunSettings s = parseCommandLine(argc, argv);
  if (s.useLeafCurves == 1) throw RunFailure(kExitRefusedCommandLine, "the bench times facet runs only");
  InputParameters parameters = loadParameters(s);
  Climate climate = fillClimate(s, parameters);

  auto grid = std::make_unique<Grid>(s.nd * s.nd * 1e-4);
  if (s.silence == 0) std::cout << "new Grid OK, import data ..." << std::endl;
  import_data(s.modelType, s.Model, *grid, s.leaf_t, s.r, s.startHour, s.endHour, s.intervalHour, parameters);
  if (s.silence == 0) {
    std::cout << "import data OK, total " << grid->get_triangles().size() << " triangles, setup cells ..."
              << std::endl;
  }
  figures.readSeconds = secondsSince(stage);

  stage = Clock::now();
  grid->setup_cells(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z));
  if (s.silence == 0) {
    std::cout << "setup cells OK, total " << grid->get_cells().size() << " cells (" << grid->get_triangles().size()
              << " triangles)" << std::endl;
    std::cout << "tracing direct light ... ..." << std::endl;
  }
  std::string error;
  if (!LeafPS::check_list_entries(grid->get_triangles(), parameters, s.useN_profile_Vcmax_Jmax, error)) {
    throw RunFailure(kExitBadFile, s.ParameterFile + ": " + error);
  }
  figures.cellsSeconds = secondsSince(stage);

  stage = Clock::now();
  HitCounter::reset();
  const int n = hourCount(s.startHour, s.endHour, s.intervalHour);
  for (int i = 0; i <= n; ++i) {
    const Clock::time_point hourStart = Clock::now();
    const std::uint64_t callsBefore = HitCounter::calls();
    const std::uint64_t latticeBefore = figures.latticeRays;
    figures.latticeRays += static_cast<std::uint64_t>(traceHour(*grid, s, climate, i, nullptr));
    progress << "    hour " << s.startHour + i * s.intervalHour << ": " << figures.latticeRays - latticeBefore
             << " lattice rays, " << HitCounter::calls() - callsBefore << " rays traced, " << secondsSince(hourStart)
             << " s" << std::endl;
  }
  figures.tracedRays = HitCounter::calls();
  figures.tracingSeconds = secondsSince(stage);

  stage = Clock::now();
  LeafPS leafModel;
  leafModel.run_FarquharModel(grid.get(), s.startHour, s.endHour, s.intervalHour, parameters, climate,
                              s.useWeatherDatafile, s.useKn_profile, s.useEnergyBalanceModel, s.useThermalModel,
                              s.useStomataModel, s.useN_profile_Vcmax_Jmax);
  figures.leafSeconds = secondsSince(stage);

  stage = Clock::now();
  writeFacetTable(grid->get_triangles(), s);
  figures.writingSeconds = secondsSince(stage);

  figures.wallSeconds = secondsSince(runStart);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  figures.peakRssKiB = usage.ru_maxrss;
  figures.facets = grid->get_triangles().size();
  figures.cells = grid->get_cells().size();
  figures.facetBytes = facetDataBytes(grid->get_triangles());
  figures.facetObjectBytes = facetObjectBytes(grid->get_triangles());
  return figures;
}
