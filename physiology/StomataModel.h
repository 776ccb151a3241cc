#pragma once
// Stomatal conductance from assimilation, leaf-surface CO2 and humidity
// (a Ball-Berry type model solved together with the boundary layer).
// Holds no data; returns a copy of the leaf with gs replaced.

#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"

// The boundary-layer conductance the stomata model solves with, mmol m-2
// s-1; the transpiration puts it in series with gs.
inline constexpr double kBoundaryLayerConductance = 1000;

class StomataModel {
 public:
  // Saturation vapour pressure at T degrees C, hPa: the humidity at the leaf
  // surface and the transpiration both take it from here.
  static double saturationVapourPressure(double T);

  // gs = g0 + g1 * 100 * An * hs' / Cs with the leaf-surface humidity hs'
  // depending on gs itself, taken as the larger root of the quadratic.
  // Reads A, Tleaf, g0, g1 and Ca, Tair, RH (percent).
  static PSparameters emperical_model_1(PSparameters leaf, const InputParameters& parameters);

  // A fixed conductance of 700 mmol m-2 s-1.
  static PSparameters const_gs07(PSparameters leaf);
};
