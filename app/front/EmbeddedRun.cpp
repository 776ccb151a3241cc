#include "app/front/EmbeddedRun.h"

#include <new>
#include <sstream>

#include "app/front/ProgramRun.h"
#include "app/leaf/CurvesCommand.h"
#include "app/leaf/FitCommand.h"
#include "app/leaf/FitOutputs.h"
#include "app/run/RunChecks.h"
#include "app/settings/RunFailure.h"
#include "app/runfiles/RunFile.h"
#include "app/seasons/SeasonRuns.h"

namespace {

// A season is many runs, each with files of its own in its folder: the
// command line's job. A caller from Python runs the days one by one.
void refuseSeason(const RunFile& f) {
  if (!f.season) return;
  throw RunFailure(kExitRefusedCommandLine,
                   f.path + ": a season ([season]) runs with canopyps run; here, run one day at a time "
                            "(leave out [season], give day)");
}

// What a log was told, added to the run's notices when the log goes (also
// when a failure ends the run), where they stood when the log began: the
// logs go in the reverse of their order, their notices keep it.
struct NoticesKept {
  const Log& log;
  std::vector<Notice>& into;
  const std::size_t at = into.size();
  ~NoticesKept() {
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(at), log.notices().begin(), log.notices().end());
  }
};

void run(EmbeddedRun& result, const RunFile& f, std::ostream& out, std::ostream& err, RunHooks* hooks) {
  Log log(out, err);
  NoticesKept kept{log, result.notices};
  refuseSeason(f);
  const PlannedRun planned = plannedRuns(f, std::string()).front();
  result.settings = settingsOf("canopyps", planned, f.path, log);
  // No table named: the results stay in memory, and no run record is written.
  if (f.outputs.table.empty() && f.outputs.curves.empty()) result.settings.writesTable = false;
  result.settings.keepsLightSeries = true;  // the facet columns hold the light by kind and face
  result.web = f.outputs.web;
  if (!result.web.empty()) requireOtherFile(result.web, f.path + ": outputs.web", result.settings);
  // The profile is in memory also without outputs.profile, cut as the keys say.
  result.settings.profileLayers = f.profileLayers;
  result.settings.layerThickness = f.layerThickness;
  result.settings.laiStep = f.laiStep;
  Log runLog(out, err, result.settings.silence != 0);
  NoticesKept keptByRun{runLog, result.notices};
  result.outcome = simulateRun(result.settings, runLog, hooks);
  if (hooks != nullptr) hooks->outputsDue();
  writeRunOutputs(result.settings, result.outcome, runLog);
}

// Runs `body`; a failure it ends in (a refused input, memory or threads
// that ran out, the threads counted by `threads` when it fails) becomes the
// result's message and exit status, as the command line would print them.
template <typename Result, typename Body, typename Threads>
void catchFailures(Result& result, Body body, Threads threads) {
  try {
    body();
  } catch (const RunFailure& failure) {
    result.failed = true;
    result.status = failure.status();
    result.message = failure.what();
  } catch (const std::bad_alloc&) {
    result.failed = true;
    result.status = kExitBadFile;
    result.message = "out of memory";
  } catch (const std::system_error& e) {
    result.failed = true;
    result.status = kExitBadFile;
    result.message = threadsFailure(threads(), e);
  }
}

template <typename ReadRunFile>
EmbeddedRun runCaught(ReadRunFile read, RunHooks* hooks) {
  EmbeddedRun result;
  std::ostringstream out, err;
  catchFailures(
      result, [&] { run(result, read(), out, err, hooks); }, [&] { return result.settings.threads; });
  result.console = out.str();
  if (result.failed) result.outcome = RunOutcome();  // no half-made results
  return result;
}

}  // namespace

EmbeddedRun runEmbeddedFile(const std::string& path, RunHooks* hooks) {
  RunFileReading how;
  how.tableRequired = false;
  return runCaught([&] { return readRunFile(path, folderOf(path), how); }, hooks);
}

EmbeddedRun runEmbeddedText(const std::string& text, const std::string& name, RunHooks* hooks) {
  RunFileReading how;
  how.lineNumbers = false;
  how.tableRequired = false;
  return runCaught([&] { return readRunFileText(text, name, std::string(), how); }, hooks);
}

namespace {

template <typename Command>
EmbeddedLeaf leafCaught(Command command) {
  EmbeddedLeaf result;
  std::ostringstream out, err;
  Log log(out, err);
  catchFailures(
      result, [&] { command(result, log); }, [] { return 0; });
  result.notices = log.notices();
  return result;
}

}  // namespace

EmbeddedLeaf runEmbeddedCurves(const std::vector<std::string>& words) {
  return leafCaught([&](EmbeddedLeaf& result, Log& log) {
    const CurvesCommand c = readCurvesCommand(words);
    std::ostringstream table;
    writeCurvesCsv(table, computeCurves(c.request, log));
    result.table = table.str();
  });
}

EmbeddedLeaf runEmbeddedFit(const std::vector<std::string>& words) {
  return leafCaught([&](EmbeddedLeaf& result, Log& log) {
    const FitCommand c = readFitCommand(words);
    const FitRun run = computeFit(c, log);
    result.fit = run.result;
    std::ostringstream report, points, curve;
    writeFitReport(report, run.result, c.data);
    writeFitPointsCsv(points, run.result);
    writeCurvesCsv(curve, run.result.curve);
    result.report = report.str();
    result.points = points.str();
    result.table = curve.str();
    result.parameterText = fittedParameterText(c, run.result);
  });
}
