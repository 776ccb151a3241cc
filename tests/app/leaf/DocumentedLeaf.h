#pragma once
// The leaf model written again, apart from physiology/, from the equations
// of docs/model.md ("The leaf model"): the Farquhar rates at a given Ci with
// the thermal adjustment. A fit of points made by it must find the values
// that made them, which checks the page and the model against each other.

#include <algorithm>
#include <cmath>

struct DocumentedLeaf {
  double Vcmax0, Jmax0, Rd0;  // at the reference temperature, umol m-2 s-1
  double Kmc0 = 404.9, Kmo0 = 278.4, Gstar0 = 42.75, Theta = 0.7, Oa = 210;
  bool thermal = true;

  // exp(c - Ha / (R T)), R = 0.008314 kJ mol-1 K-1.
  static double arrhenius(double c, double Ha, double Tleaf) { return std::exp(c - Ha / (0.008314 * (Tleaf + 273.15))); }

  // Net assimilation at absorbed PPFD I, intercellular CO2 Ci and leaf
  // temperature T.
  double A(double I, double Ci, double T) const {
    const double Kmc = thermal ? arrhenius(38.05, 79.43, T) : Kmc0;
    const double Kmo = thermal ? arrhenius(20.3, 36.38, T) : Kmo0;
    const double Gstar = thermal ? arrhenius(19.02, 37.83, T) : Gstar0;
    const double Vcmax = thermal ? Vcmax0 * arrhenius(26.35, 65.33, T) : Vcmax0;
    const double Jmax = thermal ? Jmax0 * arrhenius(17.7, 43.9, T) : Jmax0;
    const double Rd = thermal ? Rd0 * arrhenius(18.72, 46.39, T) : Rd0;
    const double Wc = Vcmax * Ci / (Ci + Kmc * (1 + Oa / Kmo));
    const double I2 = 0.85 * I / 2;
    const double J = (I2 + Jmax - std::sqrt((I2 + Jmax) * (I2 + Jmax) - 4 * Theta * I2 * Jmax)) / (2 * Theta);
    const double Wj = Ci * J / (4 * Ci + 8 * Gstar);
    return (1 - Gstar / Ci) * std::min(Wc, Wj) - Rd;
  }
};
