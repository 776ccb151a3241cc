#pragma once
// canopyps fit aci|light|stomata DATA: leaf parameters fitted to measured
// points (app/leaf/LeafFits.h). The report goes to standard output; the
// fitted parameter file, the points and the fitted curve to the files the
// options name.

#include <string>
#include <vector>

#include "app/leaf/LeafFits.h"
#include "app/leaf/MeasuredData.h"
#include "shared/Log.h"

extern const char* const kFitUsage;

struct FitCommand {
  bool help = false;
  FitRequest request;
  std::string data;
  DataRequest columns;     // --column and --gs-unit
  std::string write;       // --write FILE: the parameter file with the fitted values
  std::string pointsFile;  // --points FILE.csv
  std::string curveFile;   // --curve FILE.csv
};

// Reads the words after "fit". Throws RunFailure (status 1).
FitCommand readFitCommand(const std::vector<std::string>& words);

// The data read, the parameter file read, the fit made.
struct FitRun {
  MeasuredData data;
  InputParameters parameters;
  FitResult result;
};
FitRun computeFit(const FitCommand& command, Log& log);

// The text of the parameter file with the fitted values in it.
std::string fittedParameterText(const FitCommand& command, const FitResult& result);

// The command: fits, prints the report, writes the files; returns the exit
// status.
int runFitCommand(const std::vector<std::string>& words, Log& log);
