#pragma once
// Intercellular CO2 from ambient CO2, assimilation and stomatal
// conductance (diffusion through the stomata, CO2 1.6 times slower than
// water vapour). Holds no data; returns a copy of the leaf with Ci replaced.

#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"
#include "shared/Log.h"

class CiModel {
 public:
  // Ci = Ca - 1600 A / gs. A failed check logs the inputs and the
  // computation goes on with them.
  static PSparameters calculateCi(PSparameters leaf, const InputParameters& parameters, Log& log);

  // True when A >= -10, gs > 0, Tleaf > 0 and Ca > 0; NaN fails.
  static bool check(PSparameters leaf, const InputParameters& parameters);
};
