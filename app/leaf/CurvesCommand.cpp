/*
 * Carries out canopyps curves: it turns the command's words into a request, has the curves
 * computed, checks them for values that are not finite and writes the CSV to a file or to standard
 * output. Reading looks at one option at a time; conflicts between options are left to
 * checkCurveRequest, which computeCurves calls before it loads the parameters. The output file is
 * opened after all points are computed, so a failed curve does not touch an earlier file.
 */
#include "app/leaf/CurvesCommand.h"

#include <cmath>
#include <iostream>
#include <string>

#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "shared/TextOf.h"
#include "shared/TextWords.h"

// Ends with a heading because runCurvesCommand prints kLeafOptionsHelp straight after it.
const char* const kCurvesUsage =
    "usage: canopyps curves --parameters FILE [options] [--out FILE.csv]\n"
    "the response curves of one leaf with the whole leaf model, each point held until the leaf settles,\n"
    "as CSV (standard output without --out); canopyps-view curves FILE.csv draws them. Options:\n"
    "  --sweep PPFD|Ca|Ci|T  what varies along a curve (default PPFD; T is the leaf temperature)\n"
    "  --from X --to Y      its range (PPFD 0-2000, Ca and Ci 50-1500, T 10-40 by default)\n"
    "  --points N           points per curve (default 41)\n"
    "  --lines Q=V1,V2,...  one curve per value of Q (PPFD, Ca, Ci, T, Tair or RH), for every leaf\n"
    "  --leaf N1,N2,...     one curve per leaf number\n"
    "  --PPFD X             the absorbed PPFD when not swept (default 1500 umol m-2 s-1)\n"
    "  --Ci X               hold Ci (the Ci model off); a sweep of Ci holds it too\n"
    "  --Tleaf X            hold the leaf temperature (without it: Tair, or the energy balance's)\n"
    "The leaf and the model (also for canopyps fit):\n";

namespace {

void readSweep(const std::vector<std::string>& words, std::size_t& i, CurveRequest& r) {
  const std::string name = optionWord(words, i);
  // Tair and RH are known names, good for --lines, but cannot be swept.
  if (!leafQuantityNamed(name, r.sweep) || r.sweep == LeafQuantity::Tair || r.sweep == LeafQuantity::RH) {
    refuseLeafCommand("option --sweep needs PPFD, Ca, Ci or T, not '" + printableWord(name) + "'");
  }
}

// 'Ca=200,400' sets lines to Ca and hands '200,400' to numberList. Given twice, the later list
// replaces the earlier one.
void readLines(const std::vector<std::string>& words, std::size_t& i, CurveRequest& r) {
  const std::string text = optionWord(words, i);
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || !leafQuantityNamed(text.substr(0, equals), r.lines)) {
    refuseLeafCommand("option --lines needs Q=V1,V2,... with Q one of PPFD, Ca, Ci, T, Tair, RH, not '" +
                      printableWord(text) + "'");
  }
  r.lineValues = numberList("--lines", text.substr(equals + 1));
  r.hasLines = true;
}

}  // namespace

CurvesCommand readCurvesCommand(const std::vector<std::string>& words) {
  CurvesCommand c;
  CurveRequest& r = c.request;
  // Kept apart from the values, since a given 0 could not be told from a default 0.
  bool rangeGiven[2] = {false, false};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help" || w == "-h") {
      c.help = true;
    } else if (w == "--sweep") {
      readSweep(words, i, r);
    } else if (w == "--from") {
      r.from = optionNumber(words, i);
      rangeGiven[0] = true;
    } else if (w == "--to") {
      r.to = optionNumber(words, i);
      rangeGiven[1] = true;
    } else if (w == "--points") {
      const double n = optionNumber(words, i);
      // Checked before the cast, as a double outside int's range has no defined conversion. A bad
      // count such as 2.5 becomes 0, which checkCurveRequest then refuses with its message on the
      // range.
      r.points = n >= 2 && n <= 100000 && n == std::floor(n) ? static_cast<int>(n) : 0;
    } else if (w == "--lines") {
      readLines(words, i, r);
    } else if (w == "--PPFD") {
      r.PPFD = optionNumber(words, i);
    } else if (w == "--Ci") {
      r.Ci = optionNumber(words, i);
    } else if (w == "--Tleaf") {
      r.Tleaf = optionNumber(words, i);
    } else if (w == "--out") {
      c.out = optionWord(words, i);
    } else if (!readLeafOption(words, i, r.leaf)) {
      refuseLeafCommand("curves: unknown option '" + printableWord(w) + "' (canopyps curves --help)");
    }
  }
  // Waits until all words are read, because --from may come before --sweep: '--from 100 --sweep
  // Ci' gives 100 to 1500.
  double from = 0, to = 0;
  defaultRange(r.sweep, from, to);
  if (!rangeGiven[0]) r.from = from;
  if (!rangeGiven[1]) r.to = to;
  return c;
}

namespace {

// The default is Tleaf, the one other quantity that checkCurveRequest lets through as a sweep.
double sweptValue(const CurvePoint& p, LeafQuantity sweep) {
  switch (sweep) {
    case LeafQuantity::PPFD: return p.PPFD;
    case LeafQuantity::Ca: return p.Ca;
    case LeafQuantity::Ci: return p.Ci;
    default: return p.Tleaf;
  }
}

}  // namespace

std::vector<CurvePoint> computeCurves(const CurveRequest& request, Log& log) {
  checkCurveRequest(request);
  const InputParameters parameters = loadLeafParameters(request.leaf, log);
  // The leaf model's own check lines go to standard error: standard output
  // may be the table.
  std::ostream& err = log.at(Log::Level::Warning);
  Log model(err, err);
  std::vector<CurvePoint> points = sweepCurves(request, parameters, model);
  long unsettled = 0, failed = 0;
  for (const CurvePoint& p : points) {
    unsettled += !p.settled;
    failed += !p.valid;
    // The first value that is not finite ends the command, so no table is written. Unsettled
    // points and failed input checks only lead to warnings, and their rows stay in the table.
    for (double v : {p.A, p.gs, p.Ci, p.Tleaf, p.E}) {
      if (std::isfinite(v)) continue;
      throw RunFailure(kExitBadFile, textOf("the curve '", p.line, "' is not a number at ", p.sweep, " ",
                                            sweptValue(p, request.sweep),
                                            ": the leaf model is undefined there; check the parameters of ",
                                            request.leaf.parameterFile, " and the conditions"));
    }
  }
  if (unsettled > 0) {
    log.warn("", unsettled, " of ", points.size(),
             " curve points did not settle: their A still moved after 200 evaluations (settled 0 in the table)");
  }
  // The table has no column for failed checks, unlike settled, so this count is the only summary
  // of them.
  if (failed > 0) {
    log.warn("", "the leaf model's input checks failed at ", failed, " of ", points.size(),
             " curve points; the inputs of each are on standard error");
  }
  return points;
}

int runCurvesCommand(const std::vector<std::string>& words, Log& log) {
  const CurvesCommand c = readCurvesCommand(words);
  // Help is given only once all words have been read: an unknown option beside it is refused
  // first.
  if (c.help) {
    log.diagnostic() << kCurvesUsage << kLeafOptionsHelp << std::flush;
    return kExitOk;
  }
  const std::vector<CurvePoint> points = computeCurves(c.request, log);
  if (c.out.empty()) {
    writeCurvesCsv(log.diagnostic(), points);
    // A table cut short by a full disk or a closed pipe must not pass for a success.
    if (log.outputFailed()) throw RunFailure(kExitBadFile, "could not write the curves to standard output");
    return kExitOk;
  }
  OutputFile file(c.out);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("curves", c.out, file.reason()));
  writeCurvesCsv(file.stream(), points);
  // The file counts as written only once commit says so.
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write curves file '" + c.out + "': " + file.reason());
  return kExitOk;
}
