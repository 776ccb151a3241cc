// canopyps: runs the model from its positional command line, or carries out
// one of the commands on run files (run, init, collect) or on one leaf
// (curves, fit).

#include <csignal>

#include "app/front/ProgramRun.h"
#include "app/front/Subcommands.h"
#include "app/outputs/TemporaryFiles.h"
#include "shared/Log.h"

int main(int argc, char** argv) {
  TemporaryFiles::removeOnSignals();
  // Past a file-size limit (ulimit -f) a write is to fail with EFBIG, which
  // the outputs report, rather than end the process by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  Log log;
  if (isSubcommand(argc, argv)) return runSubcommand(argc, argv, log);
  return runCommandLine(argc, argv, log);
}
