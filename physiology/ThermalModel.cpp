#include "physiology/ThermalModel.h"

#include <cmath>

namespace {

// exp(c - Ha / (R Tk)) with R = 0.008314 kJ mol-1 K-1, Ha in kJ mol-1;
// written with the gas constant negated in the divisor, which fixes the
// rounding of the result.
double arrhenius(double c, double Ha, double Tk) { return std::exp(Ha / (Tk * (-0.008314)) + c); }

}  // namespace

PSparameters ThermalModel::temperatureAdj(PSparameters leaf) {
  const double Tk = leaf.Tleaf + 273.15;  // K
  leaf.Kmc = arrhenius(38.05, 79.43, Tk);
  leaf.Kmo = arrhenius(20.3, 36.38, Tk);
  leaf.Vcmax = leaf.Vcmax0 * arrhenius(26.35, 65.33, Tk);
  leaf.Jmax = leaf.Jmax0 * arrhenius(17.7, 43.9, Tk);
  leaf.Rd = leaf.Rd0 * arrhenius(18.72, 46.39, Tk);
  leaf.Gstar = arrhenius(19.02, 37.83, Tk);
  return leaf;
}
