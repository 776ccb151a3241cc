#include "physiology/LeafSteadyState.h"

#include <algorithm>
#include <cmath>

#include "physiology/Transpiration.h"

namespace {

constexpr int kMaxPasses = 200;

// One evaluation of the prepared leaf entering with `A` carried over.
struct Pass {
  PSparameters leaf;
  bool valid;
};

Pass evaluate(const PSparameters& prepared, double A, InputParameters& parameters, const LeafEvaluation& how,
              Log& log) {
  Pass pass{prepared, true};
  pass.leaf.A = A;
  pass.valid = LeafPS::run_FarquharModel_core(pass.leaf, parameters, how, log);
  return pass;
}

bool same(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(a)); }

}  // namespace

SettledLeaf settleLeaf(const InputParameters& given, const LeafChoice& choice, const LeafHeld& held, Log& log) {
  InputParameters parameters = given;
  PSparameters prepared;
  prepared.prepare(parameters, choice.leafID, choice.depth, held.PPFD, choice.useKn_profile,
                   choice.useN_profile_Vcmax_Jmax);
  LeafEvaluation how = choice.how;
  how.ciModel = !std::isfinite(held.Ci);
  if (!how.ciModel) prepared.Ci = held.Ci;
  if (std::isfinite(held.Tleaf)) prepared.Tleaf = held.Tleaf;

  SettledLeaf result;
  // Without stomata and energy balance nothing carried over enters the
  // evaluation: one pass is the settled state.
  const bool carries = how.stomata || how.energyBalance;
  Pass pass = evaluate(prepared, 0, parameters, how, log);
  result.passes = 1;
  double A = 0;
  bool settled = !carries;
  // Repeat from the evaluation's own A; where that swings about the point
  // instead of closing in, halve the step toward it.
  double damping = 1;
  double lastStep = INFINITY;
  while (!settled && result.passes < kMaxPasses) {
    const double step = pass.leaf.A - A;
    if (std::fabs(step) >= lastStep) damping = std::max(damping / 2, 1.0 / 64);
    lastStep = std::fabs(step);
    A = damping == 1 ? pass.leaf.A : A + damping * step;
    pass = evaluate(prepared, A, parameters, how, log);
    ++result.passes;
    settled = same(pass.leaf.A, A);
  }
  result.leaf = pass.leaf;
  result.settled = settled;
  result.valid = pass.valid;
  result.E = leafTranspiration(pass.leaf.gs, pass.leaf.Tleaf, parameters.Tair, parameters.RH);
  return result;
}
