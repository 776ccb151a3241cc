/*
 * Runs the fit command from its words to its files. The words are read into a FitCommand, which
 * computeFit turns into parameters, data and a fitted result; the requested files and the report
 * are then written from that result. Refusals and read errors travel as exceptions, and nothing
 * here catches them. Output files are committed only at the very end, after the report's stream
 * has been checked.
 */
#include "app/leaf/FitCommand.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/leaf/FitOutputs.h"
#include "app/leaf/ParameterLines.h"
#include "app/outputs/OutputGroup.h"
#include "app/settings/RunFailure.h"
#include "inputs/TextInput.h"
#include "shared/TextWords.h"
#include "shared/StreamText.h"

const char* const kFitUsage =
    "usage: canopyps fit aci|light|stomata DATA --parameters FILE [options]\n"
    "fits leaf parameters to measured points on the model's own equations:\n"
    "  aci      Vcmax0, Jmax0 (the VcmaxList/JmaxList entry of --leaf or --day) and Rd0, from A and Ci\n"
    "  light    Jmax0 and Rd0 (and Theta with --theta), from A and PPFD at the measured Ci\n"
    "  stomata  g0 and g1, from gs, A, Ca, RH and the leaf (and air) temperature\n"
    "DATA is a CSV with a header row (comma, semicolon or tab; a decimal comma with semicolons or tabs), or a\n"
    "gas-exchange system's tab-separated export (metadata lines, names, units). Options:\n"
    "  --write FILE         a copy of the parameter file with the fitted values in it\n"
    "  --points FILE.csv    the points with the fitted values and residuals (canopyps-view fit draws them)\n"
    "  --curve FILE.csv     the fitted model along the data's range, as canopyps curves writes it\n"
    "  --column Q=NAME      the column of quantity Q (A, Ci, Ca, PPFD, Tleaf, Tair, RH, gs)\n"
    "  --gs-unit mol|mmol   the unit of the gs column (default: by its name and units row; gsw is mol m-2 s-1)\n"
    "  --absorptance F      the model's PPFD is F x the chamber's incident PPFD (default 1)\n"
    "  --PPFD X --Tleaf X   every point's incident PPFD or leaf temperature, when the data have no column\n"
    "  --ci-max X           aci: leave out the points above this Ci (limited by triose-phosphate use)\n"
    "  --theta              light: fit Theta too\n"
    "The leaf and the model:\n";

namespace {

// There is no return after the refusal, so this relies on refuseLeafCommand throwing.
FitKind fitKindNamed(const std::string& word) {
  if (word == "aci") return FitKind::Aci;
  if (word == "light") return FitKind::Light;
  if (word == "stomata") return FitKind::Stomata;
  refuseLeafCommand("fit needs aci, light or stomata first, not '" + printableWord(word) + "' (canopyps fit --help)");
}

// Splits at the first '=', so "gs=Cond" names column Cond, and a column name may itself contain
// '='. "gs=" and "=Cond" are both refused. If a quantity is named twice, the last one stands.
void readColumn(const std::string& text, DataRequest& columns) {
  const std::size_t equals = text.find('=');
  Measured q;
  if (equals == std::string::npos || equals + 1 == text.size() || !measuredNamed(text.substr(0, equals), q)) {
    refuseLeafCommand("option --column needs Q=NAME with Q one of A, Ci, Ca, PPFD, Tleaf, Tair, RH, gs, not '" +
                      printableWord(text) + "'");
  }
  columns.named[q] = text.substr(equals + 1);
}

}  // namespace

// Bare words are taken by position: the first is the kind of fit, the second the data file, a
// third is refused. Checks that need several options together wait until the loop is over, so
// options may come in any order.
FitCommand readFitCommand(const std::vector<std::string>& words) {
  FitCommand c;
  FitRequest& r = c.request;
  bool kindRead = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "--help" || w == "-h") {
      // Reading goes on after --help, so a wrong word later in the line is still refused.
      c.help = true;
    } else if (w == "--write") {
      c.write = optionWord(words, i);
    } else if (w == "--points") {
      c.pointsFile = optionWord(words, i);
    } else if (w == "--curve") {
      c.curveFile = optionWord(words, i);
    } else if (w == "--column") {
      readColumn(optionWord(words, i), c.columns);
    } else if (w == "--gs-unit") {
      const std::string unit = optionWord(words, i);
      if (unit != "mol" && unit != "mmol") refuseLeafCommand("option --gs-unit needs mol or mmol");
      // Stored as a scale for gs in the data request: with mol, a cell of 0.25 stands for 250 mmol
      // m-2 s-1.
      c.columns.scale[Measured::gs] = unit == "mol" ? 1000 : 1;
    } else if (w == "--absorptance") {
      r.absorptance = optionNumber(words, i);
      // Written as a negated range so that NaN, for which every comparison is false, is refused
      // too.
      if (!(r.absorptance > 0 && r.absorptance <= 1)) refuseLeafCommand("option --absorptance needs a share above 0, at most 1");
    } else if (w == "--PPFD") {
      r.PPFD = optionNumber(words, i);
    } else if (w == "--Tleaf") {
      r.Tleaf = optionNumber(words, i);
    } else if (w == "--ci-max") {
      r.ciMax = optionNumber(words, i);
    } else if (w == "--theta") {
      // Only recorded here: the kind of fit may come later in the words, so whether it is a light
      // fit is checked after the loop.
      r.fitTheta = true;
    } else if (readLeafOption(words, i, r.leaf)) {
      continue;
    } else if (w.size() > 1 && w[0] == '-') {
      refuseLeafCommand("fit: unknown option '" + printableWord(w) + "' (canopyps fit --help)");
    } else if (!kindRead) {
      r.kind = fitKindNamed(w);
      kindRead = true;
    } else if (c.data.empty()) {
      c.data = w;
    } else {
      refuseLeafCommand("fit takes one data file, not '" + printableWord(c.data) + "' and '" + printableWord(w) + "'");
    }
  }
  // Help returns before the completeness checks, so "fit --help" works without a kind or a data
  // file.
  if (c.help) return c;
  if (!kindRead) refuseLeafCommand("fit needs aci, light or stomata, then a data file (canopyps fit --help)");
  if (c.data.empty()) refuseLeafCommand(std::string("fit ") + fitKindName(r.kind) + " needs a data file");
  // A finite ciMax is the sign that --ci-max was given.
  if (r.kind != FitKind::Aci && std::isfinite(r.ciMax)) {
    refuseLeafCommand("--ci-max is for aci fits");
  }
  if (r.kind != FitKind::Light && r.fitTheta) refuseLeafCommand("--theta is for light fits");
  if (r.leaf.stomata || r.leaf.energyBalance) {
    refuseLeafCommand("fit takes the measured Ci and leaf temperature: --stomata and --energy-balance have no part in it");
  }
  for (const std::string& out : {c.write, c.pointsFile, c.curveFile}) {
    if (!out.empty() && (out == c.data || out == r.leaf.parameterFile)) {
      refuseLeafCommand("the output '" + out + "' is an input of the fit: an output must not replace an input");
    }
  }
  return c;
}

// The parameter file is loaded before the data, so a failure there is told first. The quantities
// to look for come from the kind of fit; the user's column names and gs scale are then laid over
// that request, and only those two parts of c.columns are used.
FitRun computeFit(const FitCommand& c, Log& log) {
  FitRun run;
  run.parameters = loadLeafParameters(c.request.leaf, log);
  DataRequest request = dataRequestFor(c.request);
  request.named = c.columns.named;
  request.scale = c.columns.scale;
  run.data = readMeasuredData(c.data, request);
  if (run.data.remarks > 0) {
    log.note(c.data, run.data.remarks, " lines of one field among the points (remarks) were skipped");
  }
  run.result = fitLeaf(c.request, run.data, run.parameters, log);
  return run;
}

// Opens the parameter file again as text, because replacedParameterText works on the file's own
// text and not on the parsed parameters. The last argument is a comment line naming the fit and
// its data, such as "# fitted by canopyps fit aci DATA".
std::string fittedParameterText(const FitCommand& c, const FitResult& result) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(c.request.leaf.parameterFile, file, reason)) {
    throw RunFailure(kExitBadFile, "cannot open parameter file '" + c.request.leaf.parameterFile + "': " + reason);
  }
  std::string text;
  if (!readStreamText(file, text)) {
    throw RunFailure(kExitBadFile, "parameter file '" + c.request.leaf.parameterFile + "': read error");
  }
  return replacedParameterText(text, fittedLines(result),
                               std::string("# fitted by canopyps fit ") + fitKindName(c.request.kind) + " " + c.data);
}

namespace {

// Call it only after computeFit: the day-list entry comes from the result, and front() needs the
// one leaf that fitLeaf insists on.
std::string sourceOf(const FitCommand& c, const FitRun& run) {
  const FitRequest& r = c.request;
  std::ostringstream s;
  s << c.data << ", leaf ";
  if (r.leaf.dayLists) {
    s << "of day " << r.leaf.day << " (day-list entry " << run.result.entry << ")";
  } else {
    s << r.leaf.leaves.front();
  }
  s << " of " << r.leaf.parameterFile << "; thermal adjustment " << (r.leaf.thermal ? "on" : "off");
  if (r.kind != FitKind::Stomata) s << "; the model's PPFD " << r.absorptance << " x the incident";
  return s.str();
}

}  // namespace

// Returns kExitOk or throws: a RunFailure from any step passes through to the caller.
int runFitCommand(const std::vector<std::string>& words, Log& log) {
  const FitCommand c = readFitCommand(words);
  if (c.help) {
    log.diagnostic() << kFitUsage << kLeafOptionsHelp << std::flush;
    return kExitOk;
  }
  // The whole fit is done before an output is opened, so a fit that fails opens none.
  const FitRun run = computeFit(c, log);
  OutputGroup outputs;
  if (!c.write.empty()) outputs.open(c.write, "fitted parameter").stream() << fittedParameterText(c, run.result);
  if (!c.pointsFile.empty()) writeFitPointsCsv(outputs.open(c.pointsFile, "points").stream(), run.result);
  if (!c.curveFile.empty()) writeCurvesCsv(outputs.open(c.curveFile, "curve").stream(), run.result.curve);
  writeFitReport(log.diagnostic(), run.result, sourceOf(c, run));
  // Checked before commitAll, so a report that could not be written throws with no output file
  // committed.
  if (log.outputFailed()) throw RunFailure(kExitBadFile, "could not write to standard output");
  outputs.commitAll();
  return kExitOk;
}
