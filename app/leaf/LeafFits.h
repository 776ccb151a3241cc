#pragma once
// Leaf parameters fitted to gas-exchange measurements on the model's own
// equations: every predicted point is the canopy run's leaf evaluation
// (physiology/LeafSteadyState.h) of a parameter file with the trial values
// written into it, so that what is fitted is what the canopy run will use.
//   aci      Vcmax0, Jmax0 and Rd0 from A against Ci (the VcmaxList and
//            JmaxList entry of the leaf, and Rd0)
//   light    Jmax0, Rd0 (and Theta) from A against PPFD at the measured Ci
//   stomata  g0 and g1 from gs against A, Ca, RH and the temperatures
// The limitation of each point is the model's at the fitted values, not a
// fixed Ci threshold.

#include <string>
#include <vector>

#include "app/leaf/CurveSweep.h"
#include "app/leaf/LeafOptions.h"
#include "app/leaf/MeasuredData.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

enum class FitKind { Aci, Light, Stomata };

// "aci", "light", "stomata".
const char* fitKindName(FitKind kind);

struct FitRequest {
  FitKind kind = FitKind::Aci;
  LeafOptions leaf;          // one leaf number; thermal as the canopy run will use it
  double absorptance = 1;    // the model's PPFD is absorptance x the chamber's incident PPFD
  double ciMax = kNotGiven;  // aci: points above this Ci are left out (triose-phosphate use)
  bool fitTheta = false;     // light: fit Theta as well
  double PPFD = kNotGiven;   // incident PPFD of every point when the data have none
  double Tleaf = kNotGiven;  // leaf temperature of every point when the data have none
};

// The quantities a fit reads: needed, and optional.
DataRequest dataRequestFor(const FitRequest& request);

struct FittedParameter {
  std::string name;     // the parameter-file key ("Vcmax0" stands for the VcmaxList entry)
  double value = 0;     // the estimate, or the file's value when held
  double error = 0;     // standard error; NaN when unknown
  bool fitted = true;   // false: held at the parameter file's value
};

struct FitPoint {
  long line = 0;         // the data file's line
  bool used = true;      // false: left out (above --ci-max)
  double x = 0;          // Ci, the model's PPFD, or the Ball-Berry index 100 A h / Cs
  double measured = 0;   // A (umol m-2 s-1) or gs (mmol m-2 s-1)
  double fitted = 0;
  double residual = 0;   // measured - fitted
  int RbcLim = -1;       // the model's limitation at the fit (A fits), -1 for stomata
  bool flagged = false;  // residual beyond 3 residual standard deviations
};

struct FitResult {
  FitKind kind = FitKind::Aci;
  std::vector<FittedParameter> parameters;
  std::vector<std::vector<double>> correlation;  // among all parameters; NaN where unknown
  std::vector<FitPoint> points;
  int used = 0;             // points in the fit
  int degreesOfFreedom = 0;
  double rmse = 0;          // residual standard deviation, sqrt(SSR / (n - p))
  bool errorsKnown = false;
  std::vector<std::string> remarks;  // also told as warnings
  InputParameters fittedParameters;  // the parameter file with the fitted values in it
  std::size_t entry = 0;    // the list entry of the capacities (counting from 0)
  std::vector<CurvePoint> curve;     // the fitted model along the data's range, at their mean conditions
};

// Fits. Throws RunFailure (status 2) when the data cannot tell the
// parameters (too few points, conditions missing) and when the build has no
// solver.
FitResult fitLeaf(const FitRequest& request, const MeasuredData& data, const InputParameters& parameters, Log& log);
