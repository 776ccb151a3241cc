/*
 * Reads a plant's facets and tile from two text files, and traces an hour of direct light over it
 * to find what it absorbs. readPlant fills the Plant that the tracing functions take unchanged.
 * Each of their calls makes its settings with tracingOver and a new PlantHour, so no light carries
 * over between calls, and reads the answer from hour 0 of the budget once the tracing is done.
 */
#include "validation/PlantLattice.h"

#include <fstream>
#include <sstream>

#include "geometry/FacetResults.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "tracing/grid/Grid.h"
#include "tracing/hours/LightTracing.h"
#include "tracing/hours/StreamLattice.h"
#include "tracing/hours/StreamRepeats.h"
#include "tracing/rays/LightTracer.h"

namespace {

constexpr double kNd = 0.5;     // cm, the example runs' spacing
constexpr double kPPFD = 1000;  // umol m-2 s-1 of direct light

LightTracing tracingOver(const Plant& p, double above, std::uint32_t seed, int repeats) {
  LightTracing how;
  // The lattice spans the tile and lies above the plant's highest point: with a plant top of 30
  // cm, `above` of 450 puts it at 480.
  how.lattice = RayLattice{p.min_x, p.max_x, p.min_y, p.max_y, p.top + above, kNd};
  how.streams = true;
  how.seed = seed;
  how.threads = 4;
  how.repeats = repeats;
  return how;
}

// The plant alone under the lattice of `how`: its grid, its facets' results
// and the light budget of one hour, the tracer's notices kept quiet.
struct PlantHour {
  PlantHour(const Plant& plant, const LightTracing& how)
      : grid(plant.facets, Point3D(plant.min_x, plant.min_y, 0), Point3D(plant.max_x, plant.max_y, how.lattice.top)),
        results(plant.facets.size(), 1),
        log(quiet, quiet, true) {
    budget.hours.resize(1);
  }
  const Grid grid;
  FacetResults results;
  LightBudget budget;
  // Declared before log, which is built on it: members are initialised in the order of their
  // declaration.
  std::ostringstream quiet;
  Log log;
};

}  // namespace

bool readPlant(const std::string& canopyPath, const std::string& boxPath, Plant& plant) {
  std::ifstream box(boxPath);
  double z0 = 0, z1 = 0;
  // The two heights must be present for the read to succeed, but the top used is the facets' own,
  // found below.
  if (!(box >> plant.min_x >> plant.max_x >> plant.min_y >> plant.max_y >> z0 >> z1)) return false;
  std::ifstream in(canopyPath);
  std::string line;
  plant.facets.clear();
  plant.top = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    double v[16];
    int n = 0;
    while (n < 16 && words >> v[n]) ++n;
    // Reading stops at the first word that is no number, so headers, remarks and short lines are
    // passed over without an error.
    if (n < 16) continue;
    Triangle t(Point3D(v[0], v[1], v[2]), Point3D(v[3], v[4], v[5]), Point3D(v[6], v[7], v[8]));
    t.leafID = static_cast<int>(v[9]);
    t.Kt = v[13] * 0.01;  // layout 2 gives the optics in percent
    t.Kr = v[14] * 0.01;
    // As plant.top starts at 0, it ends as the highest vertex or 0, whichever is greater.
    for (const Point3D* p : {&t.vertex1, &t.vertex2, &t.vertex3}) plant.top = std::max(plant.top, p->z);
    plant.facets.push_back(t);
  }
  return !plant.facets.empty();
}

double plantDirectLight(const Plant& plant, const Vector3D& sun, double above, std::uint32_t seed) {
  const LightTracing how = tracingOver(plant, above, seed, 1);
  PlantHour h(plant, how);
  const double flux = how.rayFlux(kPPFD);
  // Seed 0 is kept for the fixed lattice, so seeds of the stratified one start at 1.
  if (seed == 0) {
    RandomSequence random;
    LightTracer tracer(h.grid, plant.facets, h.results, random, how.rayArea(), h.log);
    tracer.set_budget(&h.budget);
    tracer.traceDirectLattice(how.lattice, sun, flux, 0);
  } else {
    std::uint64_t traced = 0;
    traceLatticeInStreams(h.grid, plant.facets, h.results, h.budget, how.lattice, LightType::Direct, sun, flux, 0, 0,
                          StreamTracing{seed, how.threads, how.rayArea(), Sky::Uniform, 0}, traced, h.log);
  }
  return h.budget.hours[0].absorbedDirect;
}

void plantDirectLightRepeated(const Plant& plant, const Vector3D& sun, double above, std::uint32_t seed, int repeats,
                              double& mean, double& standardError) {
  const LightTracing how = tracingOver(plant, above, seed, repeats);
  PlantHour h(plant, how);
  StreamRepeats runs(h.grid, plant.facets, h.results, h.budget, how, h.log);
  runs.traceHour(0, sun, kPPFD, 0);
  mean = h.budget.hours[0].absorbedDirect;
  standardError = runs.budgetError[0][2];  // the parts' order: direct_in, diffuse_in, absorbed_direct, ...
}
