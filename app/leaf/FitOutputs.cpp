/*
 * Turns a finished FitResult into text: a report with padded columns for reading, and a CSV for
 * other programs. The report rounds its numbers and shows unknown ones as "-", while the CSV goes
 * through exactNumber. Both take their x and y names from the same two functions, so their
 * headings agree.
 */
#include "app/leaf/FitOutputs.h"

#include <cmath>
#include <cstdio>

#include "app/leaf/ParameterLines.h"
#include "app/settings/ExactNumber.h"

const char* fitXColumn(FitKind kind) {
  switch (kind) {
    case FitKind::Aci: return "Ci_umol_mol";
    case FitKind::Light: return "PPFD_umol_m2_s";
    default: return "BallBerry_index";
  }
}

const char* fitYColumn(FitKind kind) { return kind == FitKind::Stomata ? "gs_mmol_m2_s" : "A_umol_m2_s"; }

namespace {

// A number with `digits` significant digits, or "-" when unknown.
std::string shown(double v, int digits = 5) {
  // A parameter held in the fit has NaN errors and correlations, and this shows them as "-".
  if (!std::isfinite(v)) return "-";
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, v);
  return text;
}

// Text that fills its column is never cut and still gets one blank: at width 5, "abc" gets two
// blanks and "abcdef" one.
std::string padded(const std::string& s, std::size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

// Any other value, such as the -1 that stomata points carry, leaves the cell empty.
const char* limitation(int RbcLim) {
  if (RbcLim == 1) return "Rubisco";
  if (RbcLim == 0) return "electron transport";
  return "";
}

const char* measuredUnit(FitKind kind) { return kind == FitKind::Stomata ? "mmol m-2 s-1" : "umol m-2 s-1"; }

}  // namespace

void writeFitReport(std::ostream& out, const FitResult& r, const std::string& source) {
  out << "canopyps fit " << fitKindName(r.kind) << ": " << source << "\n";
  out << r.points.size() << " points, " << r.used << " in the fit, " << r.degreesOfFreedom
      << " degrees of freedom\n\n";
  out << padded("parameter", 12) << padded("estimate", 14) << padded("std. error", 14) << "\n";
  for (const FittedParameter& p : r.parameters) {
    out << padded(p.name, 12) << padded(shown(p.value, 7), 14)
        << (p.fitted ? shown(p.error, 3) : std::string("held at the parameter file's value")) << "\n";
  }
  out << "\ncorrelation of the estimates\n" << padded("", 12);
  for (const FittedParameter& p : r.parameters) out << padded(p.name, 10);
  out << "\n";
  // The whole square matrix is printed, rows and columns in the order of r.parameters. A fitted
  // parameter with a known error shows 1 on the diagonal.
  for (std::size_t a = 0; a < r.parameters.size(); ++a) {
    out << padded(r.parameters[a].name, 12);
    for (std::size_t b = 0; b < r.parameters.size(); ++b) out << padded(shown(r.correlation[a][b], 3), 10);
    out << "\n";
  }
  out << "\nresidual standard deviation " << shown(r.rmse, 4) << " " << measuredUnit(r.kind) << "\n";
  out << padded("line", 8) << padded(fitXColumn(r.kind), 18) << padded("measured", 12) << padded("fitted", 12)
      << padded("residual", 12) << "limitation\n";
  for (const FitPoint& p : r.points) {
    // Points left out of the fit are listed too, with the model's value and residual.
    out << padded(std::to_string(p.line), 8) << padded(shown(p.x, 6), 18) << padded(shown(p.measured, 6), 12)
        << padded(shown(p.fitted, 6), 12) << padded(shown(p.residual, 3), 12) << limitation(p.RbcLim)
        << (p.used ? "" : "  (left out)") << (p.flagged ? "  (beyond 3 residual deviations)" : "") << "\n";
  }
  out << "\nparameter-file lines:\n";
  // Takes the lines from fittedLines, as the written parameter file does, so the two agree.
  for (const std::string& line : fittedLines(r)) out << line << "\n";
}

// Each point gets a row, including those left out, whose used column is 0. RbcLim is written as
// its bare number.
void writeFitPointsCsv(std::ostream& out, const FitResult& r) {
  const std::string y = fitYColumn(r.kind);
  out << "file_line,used," << fitXColumn(r.kind) << "," << y << "," << y << "_fitted,residual,RbcLim,flagged\n";
  for (const FitPoint& p : r.points) {
    out << p.line << ',' << (p.used ? 1 : 0) << ',' << exactNumber(p.x) << ',' << exactNumber(p.measured) << ','
        << exactNumber(p.fitted) << ',' << exactNumber(p.residual) << ',' << p.RbcLim << ',' << (p.flagged ? 1 : 0)
        << '\n';
  }
}
