#pragma once
// One leaf held at fixed conditions until it settles, as a gas-exchange
// system holds a leaf until its readings are stable. The canopy run makes
// one evaluation per facet and hour, and its stomata start from the A the
// record carried over from the evaluation before; held at one point, the
// same evaluation repeated from its own A settles where A reproduces
// itself. That settled state is what a measured point stands for.

#include <limits>

#include "inputs/InputParameters.h"
#include "physiology/LeafPS.h"
#include "physiology/PSparameters.h"
#include "shared/Log.h"

// Which leaf of the parameter file, and the run's switches.
struct LeafChoice {
  int leafID = 1;                   // leaf number (VcmaxList/JmaxList entry leafID - 1)
  double depth = 0;                 // leaf area index above the leaf, for the nitrogen profile
  int useKn_profile = 0;            // as the run's positions 21 and 22
  int useN_profile_Vcmax_Jmax = 0;
  LeafEvaluation how;               // ciModel is set by settleLeaf
};

// What is held. Ca, Tair and RH are the parameters'; a NaN leaves the
// quantity to the model.
struct LeafHeld {
  double PPFD = 0;                                          // absorbed, umol m-2 s-1
  double Ci = std::numeric_limits<double>::quiet_NaN();     // umol mol-1; given: no Ci model
  double Tleaf = std::numeric_limits<double>::quiet_NaN();  // degrees C; given: no energy balance
};

struct SettledLeaf {
  PSparameters leaf;  // the last evaluation's record: A, gs, Ci, Tleaf, Isat, RbcLim
  double E = 0;       // transpiration, mmol m-2 s-1
  bool settled = true;  // false when A still moved after the last pass
  bool valid = true;    // every input check of the last evaluation passed
  int passes = 0;
};

// Prepares the leaf as the canopy run does (Tleaf = Tair, the capacities of
// the leaf number or day), holds what `held` gives, and repeats the run's
// evaluation until A settles. The energy balance must be off when Tleaf is
// given. The list entries must exist (LeafPS::check_leaf_entries).
SettledLeaf settleLeaf(const InputParameters& parameters, const LeafChoice& choice, const LeafHeld& held, Log& log);
