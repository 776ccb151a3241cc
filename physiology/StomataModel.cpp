#include "physiology/StomataModel.h"

#include <cmath>

double StomataModel::saturationVapourPressure(double T) {
  return 6.13755 * std::exp(T * (18.564 - T / 254.4) / (T + 255.57));
}

PSparameters StomataModel::emperical_model_1(PSparameters leaf, const InputParameters& parameters) {
  // Stomata do not respond to net CO2 release.
  const double An = leaf.A >= 0 ? leaf.A : 0;

  const double gb = kBoundaryLayerConductance;

  // CO2 partial pressure at the leaf surface, Pa (Ca / 10 at about 100 kPa).
  const double Cs = (-140 / gb) * An + parameters.Ca / 10;

  // Humidity as a fraction, never below 0.2; then the air's vapour
  // pressure relative to saturation at leaf temperature.
  double rh = parameters.RH / 100;
  if (rh < 0.2) rh = 0.2;
  const double hs = rh * saturationVapourPressure(parameters.Tair) / saturationVapourPressure(leaf.Tleaf);

  const double m = leaf.g1 * An * 100;

  // a gs^2 + b gs + c = 0
  const double a = Cs;
  const double b = -(leaf.g0 * Cs + m - gb * Cs);
  const double c = -(m * (hs * gb) + leaf.g0 * (Cs * gb));
  leaf.gs = (std::sqrt(b * b - 4 * a * c) - b) / (2 * a);
  return leaf;
}

PSparameters StomataModel::const_gs07(PSparameters leaf) {
  leaf.gs = 700;
  return leaf;
}
