#include "physiology/Transpiration.h"

#include "physiology/StomataModel.h"

double leafTranspiration(double gs, double Tleaf, double Tair, double RH) {
  // Closed stomata pass no water, whatever the boundary layer would.
  if (!(gs > 0)) return 0;
  const double gb = kBoundaryLayerConductance;
  const double g = gs * gb / (gs + gb);  // mmol m-2 s-1, the two in series
  const double leafSaturation = StomataModel::saturationVapourPressure(Tleaf);  // hPa
  const double air = RH / 100 * StomataModel::saturationVapourPressure(Tair);    // hPa
  return g * (leafSaturation - air) / kTranspirationAirPressure;
}
