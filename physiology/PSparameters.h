#pragma once
// The working record of one leaf during one evaluation of the leaf model:
// light, temperature, capacities, kinetic constants, stomatal parameters and
// the results of the last evaluation. Copied freely by value.

#include "inputs/InputParameters.h"

class PSparameters {
 public:
  double PPFD = 0;    // absorbed PPFD per unit leaf area, umol m-2 s-1
  // Absorbed near-infrared per unit leaf area, W m-2, when a run traces it;
  // negative when it does not, and the energy balance takes the leaf's
  // near-infrared as equal to its PAR energy.
  double absorbedNir = -1;
  double Tleaf = 0;   // leaf temperature, degrees C
  double Vcmax0 = 0;  // carboxylation capacity at the reference temperature, umol m-2 s-1
  double Jmax0 = 0;   // electron transport capacity at the reference temperature, umol m-2 s-1
  double Rd0 = 0;     // dark respiration at the reference temperature, umol m-2 s-1
  double Vcmax = 0;   // carboxylation capacity in use, umol m-2 s-1
  double Jmax = 0;    // electron transport capacity in use, umol m-2 s-1
  double Kmo = 0;     // Michaelis constant of Rubisco for O2, mmol mol-1
  double Kmc = 0;     // Michaelis constant of Rubisco for CO2, umol mol-1
  double Theta = 0;   // curvature of the electron transport light response
  double Gstar = 0;   // CO2 compensation point without dark respiration, umol mol-1
  double g0 = 0;      // stomatal conductance at zero assimilation, mmol m-2 s-1
  double g1 = 0;      // slope of the stomatal model
  double Ci = 0;      // intercellular CO2, umol mol-1
  double Oi = 0;      // intercellular O2, mmol mol-1
  double A = 0;       // net assimilation (result), umol m-2 s-1
  double gs = 0;      // stomatal conductance to water vapour, mmol m-2 s-1
  double Rd = 0;      // dark respiration in use, umol m-2 s-1
  double Isat = 0;    // light-saturation PPFD (result), umol m-2 s-1
  int RbcLim = 0;     // 1 Rubisco-limited, 0 electron-transport-limited (result)

  // PPFD -1 marks a record no leaf has been prepared into; the rest is 0,
  // so the first evaluation of a run reads A = 0.
  PSparameters();

  // With 1: a typical C3 leaf at 25 C. Any other value leaves every field 0.
  explicit PSparameters(int defaultLeaf);

  // Fills the record for one leaf and one moment from the run's parameters
  // and the facet's leafID and depth. A, Isat and RbcLim keep the values of
  // the previous evaluation. Reads VcmaxList/JmaxList at leafID - 1 (switch
  // off) or at the day index (switch on) unchecked: callers check the
  // positions first (LeafPS::check_leaf_entries).
  void prepare(const InputParameters& parameters, int leafID, double depth, double PPFD, int useKn_profile,
               int useN_profile_Vcmax_Jmax);

  // (DOY - DOY_start) / DOY_interval, truncated toward zero: the position
  // in the day lists. DOY_interval must not be 0.
  static int dayIndex(const InputParameters& parameters);
};
