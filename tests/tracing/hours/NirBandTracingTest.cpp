// The near-infrared band's tracing: leaves that scatter 0.85 of the light,
// whose rays end by Russian roulette. The roulette is unbiased (it agrees
// with a fine cut-off), its budget closes, and the band's streams leave the
// PAR's draws alone.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "geometry/FacetResults.h"
#include "shared/Log.h"
#include "tracing/grid/Grid.h"
#include "tracing/hours/StreamLattice.h"
#include "validation/NirShare.h"
#include "validation/RandomCanopy.h"

namespace {

RandomCanopyPlan nirCanopy() {
  RandomCanopyPlan plan;
  plan.side = 10;
  plan.lai = 3;
  plan.Kr = 0.43;
  plan.Kt = 0.42;
  plan.seed = 5;
  return plan;
}

struct Traced {
  FacetResults results;
  HourBudget budget;
};

// The direct lattice (spacing 0.1 cm, 1 W a ray) over the canopy, sun 30
// degrees from the zenith.
Traced traceBand(const RandomCanopyPlan& plan, std::uint32_t band, double rouletteShare, double cutOff,
                 std::uint32_t seed) {
  const std::vector<Triangle> leaves = randomCanopy(plan);
  const Grid grid(leaves, Point3D(0, 0, 0), Point3D(plan.side, plan.side, plan.height));
  Traced t{FacetResults(leaves.size(), 1), {}};
  LightBudget budget;
  budget.hours.resize(1);
  std::ostringstream quiet;
  Log log(quiet, quiet, true);
  StreamTracing how;
  how.seed = seed;
  how.threads = 3;
  how.rayArea = cutOff;
  how.band = band;
  how.rouletteShare = rouletteShare;
  std::uint64_t traced = 0;
  const double z = 30 * M_PI / 180;
  const RayLattice lattice{0, plan.side, 0, plan.side, plan.height, 0.1};
  const LatticeLight light = traceLatticeInStreams(grid, leaves, t.results, budget, lattice, LightType::Direct,
                                                   Vector3D(std::sin(z), 0, -std::cos(z)), 1.0, 0, 0, how, traced, log);
  t.budget = budget.hours[0];
  t.budget.directIncident = light.incident;
  return t;
}

double absorbedShare(const HourBudget& b) {
  return (b.absorbedDirect + b.absorbedDiffuse + b.absorbedScattered) / b.incident();
}

}  // namespace

TEST(NirBandTracing, TheRouletteAgreesWithAFineCutOffAndItsBudgetCloses) {
  // The cut-off at a thousandth of a lattice ray loses what it drops (its
  // below_cutoff); the roulette at a tenth loses nothing in expectation.
  const Traced fine = traceBand(nirCanopy(), 1, 0, 1e-3, 1);
  const double lost = fine.budget.belowCutoff / fine.budget.incident();
  double sum = 0;
  const int seeds = 4;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    const Traced rolled = traceBand(nirCanopy(), 1, 0.1, 1e-3, seed);
    const HourBudget& b = rolled.budget;
    EXPECT_NEAR(b.incident(), b.accounted(), 1e-9 * b.incident()) << "seed " << seed;
    EXPECT_LT(std::fabs(b.belowCutoff), 0.01 * b.incident()) << "seed " << seed;
    sum += absorbedShare(b);
  }
  const double share = sum / seeds;
  EXPECT_GT(share, absorbedShare(fine.budget) - 0.005);
  EXPECT_LT(share, absorbedShare(fine.budget) + lost + 0.005);
}

TEST(NirBandTracing, TheBandsStreamsAreItsOwn) {
  // The same seed, another band: other draws, so other light on the facets
  // (the PAR's band 0 draws as it always has).
  const Traced par = traceBand(nirCanopy(), 0, 0.1, 1e-3, 1);
  const Traced nir = traceBand(nirCanopy(), 1, 0.1, 1e-3, 1);
  const Traced again = traceBand(nirCanopy(), 1, 0.1, 1e-3, 1);
  EXPECT_EQ(nir.results.scatteredFront, again.results.scatteredFront);
  EXPECT_NE(nir.results.scatteredFront, par.results.scatteredFront);
}

TEST(NirBandTracing, TheValidationPagesShareFollowsGoudriaanAtLaiTwo) {
  // The page's check at one leaf area index, on its canopy: Goudriaan's
  // (1 - rho_cb)(1 - exp(-k sqrt(1 - sigma) L)) for sigma 0.85 is 0.261.
  // Over the black ground the canopy keeps less than the approximation,
  // whose reflection is a deep canopy's.
  RandomCanopyPlan plan = nirCanopy();
  plan.side = 40;
  plan.lai = 2;
  plan.seed = 51;
  const double z = 30 * M_PI / 180;
  const NirShare t = traceNirShare(plan, Vector3D(std::sin(z), 0, -std::cos(z)), 0.2, 1, 3);
  EXPECT_NEAR(t.absorbed, 0.261, 0.05);
  EXPECT_LT(t.closure, 1e-9);
  EXPECT_LT(t.cutOff, 0.01);
}
