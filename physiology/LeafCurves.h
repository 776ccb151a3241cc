#pragma once
// Response curves of one leaf: an output (A, gs or Tleaf) along a swept X
// axis, for three values of a T axis. Axis names: "CO2" (Ca), "Ci", "PPFD",
// "T" (Tleaf). Holds no data.

#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "physiology/PSparameters.h"
#include "shared/Log.h"

class LeafCurves {
 public:
  // 150 values: entry 50 v + j is the output at X = xStart + j (xEnd -
  // xStart) / 49 for T value tValues[v]. Each point is one Farquhar
  // evaluation on the same record, which is not reset between points.
  // An unknown axis name is logged and that axis stays unswept; an
  // unknown output name leaves the entries 0.
  static std::vector<double> runCurves(PSparameters leaf, InputParameters parameters, const std::string& xAxis,
                                       double xStart, double xEnd, const std::string& output,
                                       const std::string& tAxis, const double* tValues, Log& log);
};
