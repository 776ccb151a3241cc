#include "app/front/ProgramRun.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <ostream>

#include "app/outputs/OutputFile.h"
#include "app/run/ProgressLine.h"
#include "app/settings/RunFailure.h"
#include "app/run/RunPipeline.h"
#include "shared/VisibleText.h"

namespace {

// The progress line: on a terminal unless the run's own progress messages
// already fill it, or wherever standard error goes with --progress.
std::unique_ptr<ProgressLine> progressLineFor(const RunSettings& s) {
  const bool terminal = isatty(STDERR_FILENO) == 1;
  const bool quietTerminal = terminal && (s.silence != 0 || isatty(STDOUT_FILENO) != 1);
  if (!s.progress && !quietTerminal) return nullptr;
  return std::make_unique<ProgressLine>(std::cerr, terminal, s);
}

// The file after the last --failure among the words, for a command line
// refused before its options were read; empty when none is named.
std::string failureFileIn(int argc, char** argv) {
  std::string file;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--failure") file = argv[i + 1];
  }
  return file;
}

// The reason of a failed run in its failure file, for the season's collect:
// complete or not at all, and never a failure of its own (the console has
// the reason too).
void writeFailureFile(const std::string& path, const char* message) {
  if (path.empty()) return;
  OutputFile file(path);
  file.stream() << message << "\n";
  file.commit();
}

}  // namespace

int reportFailure(Log& log, const char* message, int status, const std::string& failureFile) {
  log.diagnostic() << std::flush;
  // Names and values from files reach the terminal escaped.
  log.error() << visibleText(message, true) << std::endl;
  writeFailureFile(failureFile, message);
  return status;
}

int runSettings(const RunSettings& settings, Log& log) {
  std::unique_ptr<ProgressLine> progress;
  // A failure file left by an earlier run of these outputs says nothing of
  // this one.
  if (!settings.failureFile.empty()) std::remove(settings.failureFile.c_str());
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
    return reportFailure(log, failure.what(), failure.status(), settings.failureFile);
  } catch (const std::bad_alloc&) {
    if (progress) progress->finish();
    return reportFailure(log, "out of memory", kExitBadFile, settings.failureFile);
  } catch (const std::system_error& e) {
    if (progress) progress->finish();
    return reportFailure(log, threadsFailure(settings.threads, e).c_str(), kExitBadFile, settings.failureFile);
  }
}

int runCommandLine(int argc, char** argv, Log& log) {
  RunSettings settings;
  try {
    settings = parseCommandLine(argc, argv, log);
  } catch (const RunFailure& failure) {
    return reportFailure(log, failure.what(), failure.status(), failureFileIn(argc, argv));
  } catch (const std::bad_alloc&) {
    return reportFailure(log, "out of memory", kExitBadFile, failureFileIn(argc, argv));
  }
  if (settings.helpAsked) {
    log.diagnostic() << helpText() << std::flush;
    return kExitOk;
  }
  return runSettings(settings, log);
}

std::string threadsFailure(int threads, const std::system_error& error) {
  return "could not start " + (threads > 0 ? std::to_string(threads) + " tracing threads" : std::string("its threads")) +
         " (" + error.what() + "): give fewer with --threads (tracing.threads)";
}
