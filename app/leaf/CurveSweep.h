#pragma once
// Response curves of one leaf as a gas-exchange system records them: the
// whole leaf model with the run's switches, held at each point of a sweep of
// PPFD, ambient CO2, intercellular CO2 or leaf temperature until it settles
// (physiology/LeafSteadyState.h), for one or more leaves and conditions,
// each a line of the curves table.

#include <ostream>
#include <string>
#include <vector>

#include "app/leaf/LeafOptions.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

// What a sweep or a line varies.
enum class LeafQuantity { PPFD, Ca, Ci, Tleaf, Tair, RH };

// "PPFD", "Ca", "Ci", "T" (also "Tleaf"), "Tair", "RH"; false for any other
// name.
bool leafQuantityNamed(const std::string& name, LeafQuantity& quantity);

struct CurveRequest {
  LeafOptions leaf;
  LeafQuantity sweep = LeafQuantity::PPFD;  // PPFD, Ca, Ci or Tleaf
  double from = 0, to = 2000;
  int points = 41;
  double PPFD = 1500;          // absorbed PPFD when not swept, umol m-2 s-1
  double Ci = kNotGiven;       // held Ci (the Ci model off), umol mol-1
  double Tleaf = kNotGiven;    // held leaf temperature, degrees C
  // One line per value of this quantity (and per leaf); none when empty.
  bool hasLines = false;
  LeafQuantity lines = LeafQuantity::Ca;
  std::vector<double> lineValues;
};

// The default range of a sweep: PPFD 0-2000, Ca and Ci 50-1500, T 10-40.
void defaultRange(LeafQuantity sweep, double& from, double& to);

struct CurvePoint {
  std::string line;    // "leaf 1", "leaf 1 at Ca 400" (no comma)
  int leaf = 1;
  double depth = 0;
  std::string sweep;   // the column swept, "Ci_umol_mol"
  double PPFD = 0, Ca = 0, Ci = 0, Tair = 0, Tleaf = 0, RH = 0;
  double A = 0, gs = 0, E = 0, Isat = 0;
  int RbcLim = 0;      // 1 Rubisco-limited, 0 electron-transport-limited
  bool settled = true;
  bool valid = true;   // the leaf model's input checks passed
};

// Refuses (RunFailure, status 1) what cannot be held together: the energy
// balance with a given leaf temperature, a sweep of a condition that a line
// also varies.
void checkCurveRequest(const CurveRequest& request);

// Every line's points, line by line. The parameters are those of
// loadLeafParameters.
std::vector<CurvePoint> sweepCurves(const CurveRequest& request, const InputParameters& parameters, Log& log);

// The column of a quantity in the curves table ("PPFD_umol_m2_s").
const char* curvesColumn(LeafQuantity quantity);

// The table as CSV: a header, then one row per point, numbers as they read
// back exactly.
void writeCurvesCsv(std::ostream& out, const std::vector<CurvePoint>& points);
