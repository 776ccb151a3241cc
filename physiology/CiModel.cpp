#include "physiology/CiModel.h"

#include <ostream>

bool CiModel::check(PSparameters leaf, const InputParameters& parameters) {
  return leaf.A >= -10 && leaf.gs > 0 && leaf.Tleaf > 0 && parameters.Ca > 0;
}

PSparameters CiModel::calculateCi(PSparameters leaf, const InputParameters& parameters, Log& log) {
  if (!check(leaf, parameters)) {
    std::ostream& out = log.diagnostic();
    out << leaf.A << "\t" << leaf.gs << "\t" << leaf.Tleaf << "\t" << parameters.Ca << std::endl;
    out << "error: CiModel calFromACaGs, wrong input parameters!" << std::endl;
  }
  // Worked in Pa (Ca / 10) and scaled back to umol mol-1; kept in this
  // order so the rounding stays the same.
  leaf.Ci = 10 * ((1.6 * leaf.A * (-100)) / leaf.gs + parameters.Ca / 10);
  return leaf;
}
