#pragma once
// Temperature dependence of the Farquhar parameters (Arrhenius functions of
// the leaf temperature). Holds no data.

#include "physiology/PSparameters.h"

class ThermalModel {
 public:
  // Sets Kmc, Kmo and Gstar outright and Vcmax, Jmax, Rd from Vcmax0, Jmax0,
  // Rd0, all at Tleaf. Applying it twice at one Tleaf equals applying it once.
  static PSparameters temperatureAdj(PSparameters leaf);
};
