#pragma once
// Transpiration of one leaf: the water vapour that leaves it through the
// stomata and the boundary layer in series, driven by the vapour pressure
// difference between the leaf's inside (saturated at leaf temperature) and
// the air. Holds no data.

#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"

class Transpiration {
 public:
  // Air pressure, hPa, that turns the vapour pressure difference into a
  // mole fraction.
  static constexpr double kAirPressure = 1013.25;

  // E = g (es(Tleaf) - ea) / P, mmol H2O m-2 s-1, with g = gs gb / (gs + gb)
  // (mmol m-2 s-1), es the stomata model's saturation vapour pressure and
  // ea = RH / 100 es(Tair). Reads gs and Tleaf of the leaf, Tair and RH
  // (percent) of the parameters.
  static double rate(const PSparameters& leaf, const InputParameters& parameters);
};
