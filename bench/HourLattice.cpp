#include "bench/HourLattice.h"

#include <sstream>
#include <vector>

#include "bench/BenchDay.h"
#include "bench/Lattice.h"
#include "climate/Climate.h"
#include "shared/HourRange.h"
#include "shared/Log.h"

#ifdef CANOPYPS_HAVE_EMBREE
#include "bench/EmbreeScene.h"
#endif

SunHour sunAt(const InputParameters& p, double hour) {
  // The climate logs some diagnostics that even a silent log shows; they
  // are not part of the report.
  std::ostringstream sink;
  Log log(sink, sink, true);
  Climate climate;
  climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, kBenchDay,
                              runHours(hour, hour, 1.0), log, p);
  return {climate.sunDirection[0], climate.directPPFD[0]};
}

HourLatticeRow measureHourLattice(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                                  int raysPerSide, const EmbreeScene* scene, int repetitions) {
  HourLatticeRow row;
  row.canopy = canopy.name;
  row.raysPerSide = raysPerSide;
  row.nd = latticeSpacing(canopy.box, raysPerSide);
  const LoadedCanopy loaded = loadGrid(canopy, parameters);
  const std::vector<Triangle>& facets = loaded.facets;
  const Grid& grid = *loaded.grid;
  row.facets = facets.size();
  row.placed = placedFacets(canopy.box, facets);
  row.cells = grid.get_cells().size();
  row.tiles = tilesFor(canopy.box, sun.direction);
#ifdef CANOPYPS_HAVE_EMBREE
  if (scene != nullptr) {
    row.sceneTriangles = scene->triangleCount();
    row.sceneBuildSeconds = scene->buildSeconds();
  }
#endif
  const std::vector<Point3D> origins = latticeOrigins(canopy.box, row.nd);
  row.hit = measureFirstHit(grid, facets, scene, canopy.box, origins, sun.direction, repetitions);
  // The flux of a lattice ray, multiplied in the run's order, and its area,
  // which is also the cut-off flux of scattered rays, as in a run.
  const double flux = sun.directPPFD * row.nd * row.nd * 1e-4;
  row.trace = traceDirectLattice(grid, facets, origins, sun.direction, flux, row.nd * row.nd * 1e-4);
  return row;
}

std::shared_ptr<const EmbreeScene> sceneFor(const BenchCanopy& canopy, const InputParameters& parameters,
                                      const SunHour& sun) {
#ifdef CANOPYPS_HAVE_EMBREE
  const LoadedCanopy loaded = loadGrid(canopy, parameters);
  return std::make_shared<const EmbreeScene>(loaded.facets, canopy.box, tilesFor(canopy.box, sun.direction));
#else
  (void)canopy;
  (void)parameters;
  (void)sun;
  return nullptr;
#endif
}
