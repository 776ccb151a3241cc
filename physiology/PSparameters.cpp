#include "physiology/PSparameters.h"

#include <cmath>

PSparameters::PSparameters() { PPFD = -1; }

PSparameters::PSparameters(int defaultLeaf) {
  if (defaultLeaf != 1) return;
  PPFD = 1000;
  Tleaf = 25;
  Vcmax0 = 78.8;
  Jmax0 = 155.7;
  Vcmax = Vcmax0;
  Jmax = Jmax0;
  Kmo = 278;
  Kmc = 404;
  Theta = 0.7;
  Gstar = 45;
  g0 = 20;
  g1 = 11.35;
  Ci = 270;
  Oi = 210;
  Rd = 1;
}

int PSparameters::dayIndex(const InputParameters& parameters) {
  return (parameters.DOY - parameters.DOY_start) / parameters.DOY_interval;
}

void PSparameters::prepare(const InputParameters& parameters, int leafID, double depth, double PPFD_,
                           int useKn_profile, int useN_profile_Vcmax_Jmax) {
  Tleaf = parameters.Tair;

  // Capacities: by leaf number, or by day with an optional nitrogen profile
  // that lowers them with depth in the canopy.
  if (useN_profile_Vcmax_Jmax == 0) {
    if (leafID > 0) {
      Vcmax = parameters.VcmaxList[leafID - 1];
      Jmax = parameters.JmaxList[leafID - 1];
    } else {
      Vcmax = 80;   // umol m-2 s-1
      Jmax = 120;   // umol m-2 s-1
    }
  } else {
    const int k = dayIndex(parameters);
    if (useKn_profile != 0) {
      Vcmax = std::exp(-parameters.Kn * depth) * parameters.VcmaxList[k];
      Jmax = std::exp(-parameters.Kn * depth) * parameters.JmaxList[k];
    } else {
      Vcmax = parameters.VcmaxList[k];
      Jmax = parameters.JmaxList[k];
    }
  }
  Vcmax0 = Vcmax;
  Jmax0 = Jmax;

  PPFD = PPFD_;

  Kmc = parameters.Kmc0;
  Kmo = parameters.Kmo0;
  Theta = parameters.Theta;
  Gstar = parameters.Gstar;
  Rd0 = parameters.Rd0;
  Rd = Rd0;

  Ci = 0.7 * parameters.Ca;  // starting guess: 70 % of ambient CO2
  Oi = parameters.Oa;
  g0 = parameters.g0;
  g1 = parameters.g1;

  gs = 500;  // mmol m-2 s-1, the starting conductance of every evaluation
}
