#include "app/front/ProgramRun.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <new>
#include <ostream>

#include "app/run/ProgressLine.h"
#include "app/settings/RunFailure.h"
#include "app/run/RunPipeline.h"

namespace {

// The progress line: on a terminal unless the run's own progress messages
// already fill it, or wherever standard error goes with --progress.
std::unique_ptr<ProgressLine> progressLineFor(const RunSettings& s) {
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const bool quietTerminal = terminal && (s.silence != 0 || isatty(STDOUT_FILENO) != 1);
  if (!s.progress && !quietTerminal) return nullptr;
  return std::make_unique<ProgressLine>(std::cerr, terminal, s);
}

}  // namespace

int reportFailure(Log& log, const char* message, int status) {
  log.diagnostic() << std::flush;
  log.error() << message << std::endl;
  return status;
}

int runSettings(const RunSettings& settings, Log& log) {
  std::unique_ptr<ProgressLine> progress;
  try {
    Log runLog(settings.silence != 0);
    progress = progressLineFor(settings);
    runModel(settings, runLog, progress.get());
    if (progress) progress->finish();
    // Standard output carries the console lines and the curves: a full disk
    // or a closed pipe behind it is a failure too.
    std::cout.flush();
    if (!std::cout) throw RunFailure(kExitBadFile, "could not write to standard output");
    return kExitOk;
  } catch (const RunFailure& failure) {
    if (progress) progress->finish();
    return reportFailure(log, failure.what(), failure.status());
  } catch (const std::bad_alloc&) {
    if (progress) progress->finish();
    return reportFailure(log, "out of memory", kExitBadFile);
  }
}

int runCommandLine(int argc, char** argv, Log& log) {
  RunSettings settings;
  try {
    settings = parseCommandLine(argc, argv, log);
  } catch (const RunFailure& failure) {
    return reportFailure(log, failure.what(), failure.status());
  } catch (const std::bad_alloc&) {
    return reportFailure(log, "out of memory", kExitBadFile);
  }
  if (settings.helpAsked) {
    log.diagnostic() << helpText() << std::flush;
    return kExitOk;
  }
  return runSettings(settings, log);
}
