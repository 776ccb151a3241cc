#pragma once
// canopyps curves: the leaf response curves of a parameter file's leaf with
// the whole leaf model, as a CSV table (standard output, or --out FILE)
// that canopyps-view curves draws and canopyps fit reads back.

#include <string>
#include <vector>

#include "app/leaf/CurveSweep.h"
#include "shared/Log.h"

extern const char* const kCurvesUsage;

struct CurvesCommand {
  bool help = false;
  CurveRequest request;
  std::string out;  // empty: standard output
};

// Reads the words after "curves". Throws RunFailure (status 1) on a word it
// cannot take.
CurvesCommand readCurvesCommand(const std::vector<std::string>& words);

// The curves: the parameter file read, the request checked, every point
// settled. Warns about points that did not settle or failed the leaf
// model's input checks; throws RunFailure (status 2) when a result is not a
// number.
std::vector<CurvePoint> computeCurves(const CurveRequest& request, Log& log);

// The command: reads, computes and writes the table; returns the exit
// status, the failure told through `log`.
int runCurvesCommand(const std::vector<std::string>& words, Log& log);
