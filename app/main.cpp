// canopyps: reads the command line, runs the model, and turns a failure into
// its message and exit status.

#include <unistd.h>

#include <csignal>

#include <iostream>
#include <memory>
#include <new>
#include <ostream>

#include "app/CommandLine.h"
#include "app/ProgressLine.h"
#include "app/TemporaryFiles.h"
#include "app/RunFailure.h"
#include "app/RunPipeline.h"
#include "shared/Log.h"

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

int main(int argc, char** argv) {
  TemporaryFiles::removeOnSignals();
  // Past a file-size limit (ulimit -f) a write is to fail with EFBIG, which
  // the outputs report, rather than end the process by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  Log log;
  std::unique_ptr<ProgressLine> progress;
  try {
    const RunSettings settings = parseCommandLine(argc, argv, log);
    if (settings.helpAsked) {
      log.diagnostic() << helpText() << std::flush;
      return kExitOk;
    }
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
    log.diagnostic() << std::flush;
    log.error() << failure.what() << std::endl;
    return failure.status();
  } catch (const std::bad_alloc&) {
    if (progress) progress->finish();
    log.diagnostic() << std::flush;
    log.error() << "out of memory" << std::endl;
    return kExitBadFile;
  }
}
