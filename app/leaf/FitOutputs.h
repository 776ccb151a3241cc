#pragma once
// What canopyps fit tells and writes: the report (estimates with their
// standard errors and correlations, the residuals point by point, the
// parameter-file lines), and the points as CSV for the picture of the data
// against the fitted model (canopyps-view fit).

#include <ostream>
#include <string>

#include "app/leaf/LeafFits.h"

// The report for the console. `source` names the data and the parameter file.
void writeFitReport(std::ostream& out, const FitResult& result, const std::string& source);

// One row per point: file_line, used, x, measured, fitted, residual,
// RbcLim, flagged; the x and y columns named for what they hold
// ("Ci_umol_mol", "A_umol_m2_s").
void writeFitPointsCsv(std::ostream& out, const FitResult& result);

// The names of the x and y columns of a fit's points.
const char* fitXColumn(FitKind kind);
const char* fitYColumn(FitKind kind);
