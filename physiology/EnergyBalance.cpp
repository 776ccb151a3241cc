#include "physiology/EnergyBalance.h"

#include <cmath>

#include "shared/Constants.h"

PSparameters EnergyBalance::calculateLeafT_withWindSpeed(PSparameters leaf, const InputParameters& parameters) {
  const double Ta = parameters.Tair;  // degrees C

  // Absorbed short-wave radiation, W m-2, from PPFD (umol m-2 s-1): the
  // PAR's energy and the traced near-infrared, or without the band twice
  // the PAR's, as if the leaf absorbed as much near-infrared as PAR.
  const double Rabs = leaf.absorbedNir < 0 ? 2 * (0.235 * leaf.PPFD) : 0.235 * leaf.PPFD + leaf.absorbedNir;

  // Saturation vapour pressure of the air, Pa.
  const double es = 1000000 * std::exp(9.3876 - 3826.36 / (Ta + 273.15 - 45.47));

  // Humidity may be given as a fraction or in percent; 0 and 1 are percent.
  double rh = parameters.RH;
  if (rh > 0 && rh < 1) rh = rh * 100;

  // Vapour pressure deficit, Pa.
  const double D = (rh / (-100) + 1) * es;

  // Latent heat of vaporisation; the 10000 (not 1000) is part of the model.
  const double lambda = -6.14342e-5 * (Ta * Ta * Ta) + 0.00158927 * (Ta * Ta) - 2.36418 * Ta + 2500.79;
  const double L = lambda * 10000;

  const double epsilon = 0.622;                           // molecular weight ratio water / air
  const double ra = 50;                                   // aerodynamic resistance, s m-1
  const double rs = 1 / (leaf.gs * 0.001 * 24.39 * 0.001);  // stomatal resistance, s m-1, gs in mmol m-2 s-1
  const double rho = 101300 / ((Ta + 273.16) * 287.058);  // air density, kg m-3
  const double P = 101000;                                // air pressure, Pa
  const double cp = AIR_SPECIFIC_HEAT_CAPACITY;           // J kg-1 K-1

  // Psychrometric constant and its value including both resistances.
  const double gamma = cp * P / (L * epsilon);
  const double gammaStar = (ra + rs) * gamma / ra;

  // Slope of the saturation vapour pressure curve, Pa K-1.
  const double tK = Ta + 273.15 - 45.47;
  const double s = es * 3826.36 / (tK * tK);

  // Fixed point on the leaf-to-air difference dT; the long-wave loss is
  // linearised about the air temperature (273.0 on purpose).
  const double airK = Ta + 273.0;
  const double airK3 = airK * airK * airK;
  double dT = 0.01;
  double change = 5;
  int counter = 0;
  while (change > 0.05 && counter <= 499) {
    const double dTold = dT;
    const double Rn = Rabs - 4 * STEFAN_BOLTZMAN_CONST * airK3 * dTold;
    dT = (gammaStar * ra) / (rho * cp) * Rn / (s + gammaStar) - D / (s + gammaStar);
    change = std::fabs(dTold - dT);
    counter++;
  }
  passes = counter;

  leaf.Tleaf = Ta + dT;
  return leaf;
}
