/*
 * Traces one direct lattice over a random canopy and boils its light budget down to ratios. The
 * canopy, grid, results and budget are built anew in each call, so nothing carries over between
 * calls; the tracer fills hour 0 of the budget, from which the shares are then taken.
 */
#include "validation/NirShare.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "geometry/FacetResults.h"
#include "shared/Log.h"
#include "tracing/grid/Grid.h"
#include "tracing/hours/LightTracing.h"
#include "tracing/hours/StreamLattice.h"
#include "tracing/rays/LightBudget.h"

NirShare traceNirShare(const RandomCanopyPlan& plan, const Vector3D& sun, double nd, std::uint32_t seed,
                       int threads) {
  const std::vector<Triangle> leaves = randomCanopy(plan);
  const Grid grid(leaves, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  FacetResults results(leaves.size(), 1);
  std::ostringstream quiet;
  Log log(quiet, quiet, true);
  // From cm to m2: a spacing of 0.2 cm gives 0.2 x 0.2 x 1e-4 = 4e-6 m2 a ray.
  const double rayArea = nd * nd * 1e-4;
  const double flux = 1.0;  // W a lattice ray
  LightBudget budget;
  budget.hours.resize(1);
  StreamTracing how;
  how.seed = seed;
  how.threads = threads;
  how.rayArea = rayArea;
  how.band = 1;
  how.rouletteShare = kNirRouletteShare;  // as a run's band
  std::uint64_t traced = 0;
  const RayLattice lattice{0, plan.side, 0, plan.side, plan.height, nd};
  const LatticeLight light = traceLatticeInStreams(grid, leaves, results, budget, lattice, LightType::Direct, sun,
                                                   flux, 0, 0, how, traced, log);
  // The incident light has to be entered before the ratios below, which divide by b.incident().
  HourBudget& b = budget.hours[0];
  b.directIncident = light.incident;
  NirShare share;
  share.absorbed = (b.absorbedDirect + b.absorbedDiffuse + b.absorbedScattered) / b.incident();
  share.closure = std::fabs(b.incident() - b.accounted()) / b.incident();
  // The net may have either sign, hence the absolute value.
  share.cutOff = std::fabs(b.belowCutoff) / b.incident();
  share.raysPerLatticeRay = static_cast<double>(traced) / static_cast<double>(light.rays);
  return share;
}
