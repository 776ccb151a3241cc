#include "bench/WholeRun.h"

#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "app/CanopyReader.h"
#include "app/CommandLine.h"
#include "app/InputParameters.h"
#include "app/ResultWriter.h"
#include "app/RunFailure.h"
#include "bench/HitCounter.h"
#include "climate/Climate.h"
#include "geometry/Constants.h"
#include "geometry/HourRange.h"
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

InputParameters loadParameters(const RunSettings& s) {
  InputParameters parameters;
  if (!parameters.loadFromFile(s.ParameterFile)) {
    throw RunFailure(kExitBadFile, "cannot open parameter file '" + s.ParameterFile + "'");
  }
  parameters.DOY = s.d;
  return parameters;
}

Climate fillClimate(const RunSettings& s, const InputParameters& p) {
  Climate climate;
  if (s.useWeatherDatafile == 1) {
    std::string error;
    if (!climate.climate_search_fromFile(s.weatherFile, p.latitude, p.solarTimeNoon, s.d, s.startHour, s.endHour,
                                         s.intervalHour, s.silence, error)) {
      throw RunFailure(kExitBadFile, error);
    }
  } else {
    climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, s.d, s.startHour,
                                s.endHour, s.intervalHour, s.silence, p);
  }
  return climate;
}

void printHourBlock(const RunSettings& s, const Climate& climate, int i) {
  const Vector3D& sun = climate.sunDirection[i];
  std::cout << "day:  " << s.d << std::endl;
  std::cout << "hour: " << s.startHour + i * s.intervalHour << std::endl;
  std::cout << "direct light PPFD:  " << climate.directPPFD[i] << std::endl;
  std::cout << "diffuse light PPFD: " << climate.diffusePPFD[i] << std::endl;
  std::cout << "x : (" << s.min_x << ", " << s.max_x << ")" << std::endl;
  std::cout << "y : (" << s.min_y << ", " << s.max_y << ")" << std::endl;
  std::cout << "z : (" << s.min_z << ", " << s.max_z << ")" << std::endl;
  std::cout << "light_nearest_distance : " << s.nd << std::endl;
  std::cout << "direct light direction : (" << sun.x << ", " << sun.y << ", " << sun.z << ")" << std::endl;
}

// The driver's lattice loop, plus a count of the rays it starts.
void traceLattice(const Grid& grid, const RunSettings& s, Ray& ray, double& tmin, int hour, int lightType,
                  std::uint64_t& latticeRays) {
  for (double x = s.min_x; x < s.max_x - s.nd; x += s.nd) {
    for (double y = s.min_y; y < s.max_y - s.nd; y += s.nd) {
      ray.origin = Point3D(x, y, s.max_z);
      if (lightType == 2) ray.direction = Vector3D(true);
      grid.hit(ray, tmin, hour, lightType);
      ++latticeRays;
    }
  }
}

void traceHour(const Grid& grid, const RunSettings& s, const Climate& climate, int i, std::uint64_t& latticeRays) {
  if (s.silence == 0) printHourBlock(s, climate, i);
  Ray ray;
  double tmin = kHugeValue;

  ray.photonFlux = climate.directPPFD[i] * s.nd * s.nd * 1e-4;
  ray.direction = climate.sunDirection[i];
  if (ray.photonFlux > 0) traceLattice(grid, s, ray, tmin, i, 1, latticeRays);
  if (s.silence == 0) {
    std::cout << "finish!" << std::endl << "----------------" << std::endl << std::endl;
    std::cout << "tracing diffuse light ... ..." << std::endl;
  }

  ray.photonFlux = climate.diffusePPFD[i] * s.nd * s.nd * 1e-4;
  if (ray.photonFlux > 0) traceLattice(grid, s, ray, tmin, i, 2, latticeRays);
  if (s.silence == 0) std::cout << "finish!" << std::endl << "---------------" << std::endl << std::endl;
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
    traceHour(*grid, s, climate, i, figures.latticeRays);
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
