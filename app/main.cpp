// canopyps: reads the command line, runs the model, and turns a failure into
// its message and exit status.

#include <new>
#include <ostream>

#include "app/CommandLine.h"
#include "app/RunFailure.h"
#include "app/RunPipeline.h"
#include "shared/Log.h"

int main(int argc, char** argv) {
  Log log;
  try {
    const RunSettings settings = parseCommandLine(argc, argv, log);
    Log runLog(settings.silence != 0);
    runModel(settings, runLog);
    return kExitOk;
  } catch (const RunFailure& failure) {
    log.diagnostic() << std::flush;
    log.error() << failure.what() << std::endl;
    return failure.status();
  } catch (const std::bad_alloc&) {
    log.diagnostic() << std::flush;
    log.error() << "out of memory" << std::endl;
    return kExitBadFile;
  }
}
