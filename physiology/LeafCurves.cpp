/*
 * Sweeps one leaf over a grid of three T values by 50 X values, with one evaluation per point.
 * Axis and output names are resolved once to pointers into the by-value leaf and parameters, so
 * the loops write inputs and read results through them, and the caller's records stay untouched.
 */
#include "physiology/LeafCurves.h"

#include <ostream>

#include "physiology/LeafPS.h"

namespace {

// The field an axis name sweeps, or null for an unknown name.
double* axisField(const std::string& name, PSparameters& leaf, InputParameters& parameters) {
  if (name == "CO2") return &parameters.Ca;
  if (name == "Ci") return &leaf.Ci;
  if (name == "PPFD") return &leaf.PPFD;
  if (name == "T") return &leaf.Tleaf;
  return nullptr;
}

// The field an output name reads, or null for an unknown name.
const double* outputField(const std::string& name, const PSparameters& leaf) {
  if (name == "A") return &leaf.A;
  if (name == "gs") return &leaf.gs;
  if (name == "Tleaf") return &leaf.Tleaf;
  return nullptr;
}

}  // namespace

std::vector<double> LeafCurves::runCurves(PSparameters leaf, InputParameters parameters, const std::string& xAxis,
                                          double xStart, double xEnd, const std::string& output,
                                          const std::string& tAxis, const double* tValues, Log& log) {
  double* x = axisField(xAxis, leaf, parameters);
  if (x == nullptr) log.diagnostic() << "the X axis should input!" << std::endl;
  double* t = axisField(tAxis, leaf, parameters);
  if (t == nullptr) log.diagnostic() << "the T axis should input!" << std::endl;
  const double* out = outputField(output, leaf);

  // 50 points span 49 intervals, so both ends are included: 0 to 980 gives a step of 20, and j =
  // 49 lands on 980.
  const double step = (xEnd - xStart) / 49;
  std::vector<double> values(150, 0.0);
  int k = 0;
  for (int v = 0; v < 3; v++) {
    // Set before X, so if both axes name the same field, the X value wins.
    if (t != nullptr) *t = tValues[v];
    for (int j = 0; j < 50; j++) {
      if (x != nullptr) *x = j * step + xStart;
      // With the three switches at 0, no stomata or temperature step overwrites a swept Ci or
      // Tleaf.
      LeafPS::run_FarquharModel_core(leaf, parameters, 0, 0, 0, log);
      if (out != nullptr) values[k] = *out;
      k++;
    }
  }
  return values;
}
