// canopyps: runs the model from its positional command line, or carries out
// one of the commands on run files (run, init, collect) or on one leaf
// (curves, fit).

#include <csignal>

#include "app/front/ProgramRun.h"
#include "app/front/Subcommands.h"
#include "formats/outputs/TemporaryFiles.h"
#include "app/seasons/ChildProcess.h"
#include "app/settings/RunFailure.h"
#include "shared/Log.h"

int main(int argc, char** argv) {
  TemporaryFiles::removeOnSignals();
  endWithTheSeason();
  // Past a file-size limit (ulimit -f) a write is to fail with EFBIG, which
  // the outputs report, rather than end the process by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  Log log;
  const int status = isSubcommand(argc, argv) ? runSubcommand(argc, argv, log) : runCommandLine(argc, argv, log);
  // What a command prints (the usage, init's lines, --print-positional's
  // commands) is its result: lost on a full or closed standard output, the
  // command has failed.
  if (status == kExitOk && log.outputFailed()) {
    log.error() << "could not write to standard output (a full disk, or a closed output?)" << std::endl;
    return kExitBadFile;
  }
  return status;
}
