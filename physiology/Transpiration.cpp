#include "physiology/Transpiration.h"

#include "physiology/StomataModel.h"

double Transpiration::rate(const PSparameters& leaf, const InputParameters& parameters) {
  const double gb = StomataModel::kBoundaryLayerConductance;
  const double g = leaf.gs * gb / (leaf.gs + gb);
  const double inside = StomataModel::saturationVapourPressure(leaf.Tleaf);
  const double air = parameters.RH / 100 * StomataModel::saturationVapourPressure(parameters.Tair);
  return g * (inside - air) / kAirPressure;
}
