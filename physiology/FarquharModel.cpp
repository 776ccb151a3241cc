#include "physiology/FarquharModel.h"

#include <cmath>

namespace {

// Electron transport rate: the smaller root of the non-rectangular
// hyperbola Theta J^2 - (I2 + Jmax) J + I2 Jmax = 0.
double electronTransport(double I2, double Jmax, double Theta) {
  return (I2 + Jmax - std::sqrt((I2 + Jmax) * (I2 + Jmax) - 4 * Theta * I2 * Jmax)) / (2 * Theta);
}

}  // namespace

bool FarquharModel::check(PSparameters& leaf) {
  return leaf.Vcmax > 0 && leaf.Jmax > 0 && leaf.Ci > 0 && leaf.Oi > 0 && leaf.Kmo > 0 && leaf.Kmc > 0 &&
         leaf.Gstar > 0 && leaf.Theta > 0 && leaf.PPFD >= 0;
}

bool FarquharModel::calculation(PSparameters& leaf, Log& log) {
  const bool valid = check(leaf);
  if (!valid) {
    std::ostream& out = log.diagnostic();
    out << "FarquharModel input error!" << std::endl;
    out << "Vcmax" << leaf.Vcmax << std::endl;
    out << "Jmax" << leaf.Jmax << std::endl;
    out << "Ci" << leaf.Ci << std::endl;
    out << "Oi" << leaf.Oi << std::endl;
    out << "Gstar" << leaf.Gstar << std::endl;
    out << "Theta" << leaf.Theta << std::endl;
    out << "Kmo" << leaf.Kmo << std::endl;
    out << "Kmc" << leaf.Kmc << std::endl;
    out << "PPFD" << leaf.PPFD << std::endl;
  }

  // Rubisco-limited rate, with O2 competing for the enzyme.
  const double Wc = leaf.Vcmax * leaf.Ci / (leaf.Ci + leaf.Kmc * (1 + leaf.Oi / leaf.Kmo));

  // Electron-transport-limited rate: 85 % of the light is absorbed by the
  // photosystems and split evenly between the two.
  const double I2 = 0.85 * leaf.PPFD / 2;
  const double J = electronTransport(I2, leaf.Jmax, leaf.Theta);
  const double Wj = leaf.Ci * J / (4 * leaf.Ci + 8 * leaf.Gstar);

  // Equal rates count as Rubisco-limited.
  double W = Wc;
  leaf.RbcLim = 1;
  if (Wc > Wj) {
    W = Wj;
    leaf.RbcLim = 0;
  }

  leaf.A = (1 - leaf.Gstar / leaf.Ci) * W - leaf.Rd;

  // Light saturation: the PPFD at which electron transport delivers 90 % of
  // the carboxylation rate reached at PPFD 2000, whatever the leaf's own PPFD.
  const double I2ref = 0.85 * 2000.0 / 2;
  const double J2000 = electronTransport(I2ref, leaf.Jmax, leaf.Theta);
  const double Wj2000 = leaf.Ci * J2000 / (4 * leaf.Ci + 8 * leaf.Gstar);
  const double W90 = Wc > Wj2000 ? 0.9 * Wj2000 : 0.9 * Wc;
  const double Jt = (4 * leaf.Ci + 8 * leaf.Gstar) * W90 / leaf.Ci;
  // The hyperbola solved for its light input.
  const double I2t = (leaf.Theta * (Jt * Jt) - leaf.Jmax * Jt) / (Jt - leaf.Jmax);
  leaf.Isat = 2 * I2t / 0.85;
  return valid;
}
