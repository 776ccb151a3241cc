#include "bench/HourLattice.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "bench/BenchDay.h"
#include "bench/Lattice.h"
#include "climate/Climate.h"

#ifdef CANOPYPS_HAVE_EMBREE
#include "bench/EmbreeScene.h"
#endif

SunHour sunAt(const InputParameters& p, double hour) {
  // The climate prints some diagnostics whatever `silence` says; they are
  // not part of the report.
  std::ostringstream discarded;
  std::streambuf* console = std::cout.rdbuf(discarded.rdbuf());
  Climate climate;
  climate.climate_calculation(p.latitude, p.solarTimeNoon, p.AtmosphericTransmittance, kBenchDay, hour, hour, 1.0,
                              1, p);
  std::cout.rdbuf(console);
  return {climate.sunDirection[0], climate.directPPFD[0]};
}

HourLatticeRow measureHourLattice(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                                  int raysPerSide, const EmbreeScene* scene, int repetitions) {
  HourLatticeRow row;
  row.canopy = canopy.name;
  row.raysPerSide = raysPerSide;
  row.nd = latticeSpacing(canopy.box, raysPerSide);
  // The cut-off flux of scattered rays is the lattice's ray area, as in a run.
  const std::unique_ptr<Grid> grid = loadGrid(canopy, row.nd, kFirstHitHour, kFirstHitHour, parameters);
  const std::vector<Triangle*> facets = grid->get_triangles();
  row.facets = facets.size();
  row.placed = placedFacets(canopy.box, facets);
  row.cells = grid->get_cells().size();
  row.tiles = tilesFor(canopy.box, sun.direction);
#ifdef CANOPYPS_HAVE_EMBREE
  if (scene != nullptr) {
    row.sceneTriangles = scene->triangleCount();
    row.sceneBuildSeconds = scene->buildSeconds();
  }
#endif
  const std::vector<Point3D> origins = latticeOrigins(canopy.box, row.nd);
  row.hit = measureFirstHit(*grid, scene, canopy.box, origins, sun.direction, repetitions);
  row.trace = traceDirectLattice(*grid, origins, sun.direction, sun.directPPFD * row.nd * row.nd * 1e-4, 0);
  return row;
}

std::shared_ptr<const EmbreeScene> sceneFor(const BenchCanopy& canopy, const InputParameters& parameters,
                                      const SunHour& sun) {
#ifdef CANOPYPS_HAVE_EMBREE
  const std::unique_ptr<Grid> grid = loadGrid(canopy, 1.0, kFirstHitHour, kFirstHitHour, parameters);
  return std::make_shared<const EmbreeScene>(grid->get_triangles(), canopy.box, tilesFor(canopy.box, sun.direction));
#else
  (void)canopy;
  (void)parameters;
  (void)sun;
  return nullptr;
#endif
}
