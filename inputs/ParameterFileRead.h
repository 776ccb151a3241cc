#pragma once
// A parameter file read once for a run: its values, what the reading found
// on the way (InputParameters::LoadReport) and every value outside its
// physical range or its usual span (ParameterRanges.h). The run judges them
// against what it reads; nothing here refuses or warns.

#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "inputs/ParameterRanges.h"
#include "shared/Log.h"

struct ParameterFileRead {
  InputParameters parameters;
  InputParameters::LoadReport report;
  std::vector<RangeFinding> findings;
};

ParameterFileRead readParameterFile(const std::string& path, Log& log);
