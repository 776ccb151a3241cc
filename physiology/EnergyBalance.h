#pragma once
// Leaf temperature from the leaf's energy balance: absorbed short-wave
// radiation, linearised long-wave exchange, sensible heat and transpiration
// through the stomatal resistance.

#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"

class EnergyBalance {
 public:
  int passes = 0;  // passes of the last balance's iteration; diagnostic only

  EnergyBalance() = default;

  // Returns the leaf with Tleaf set to the balance temperature. Reads PPFD
  // and gs of the leaf (and its absorbed near-infrared, when traced), Tair
  // and RH (fraction or percent) of the parameters.
  PSparameters calculateLeafT_withWindSpeed(PSparameters leaf, const InputParameters& parameters);
};
