/*
 * Runs one command and turns what it throws into a line on the error stream and an exit status.
 * ImportError derives from std::exception, so its handler must stay first or its own status would
 * be lost.
 */
#include "import/common/CommandStops.h"

#include <exception>
#include <new>

#include "import/common/ImportError.h"

namespace canopyimport {

int runStopping(const CommandStops& stops, std::ostream& err, const std::function<void()>& command) {
  try {
    command();
  } catch (const ImportError& e) {
    err << "canopyps-import: " << e.what() << "\n";
    if (!stops.helpHint.empty() && e.status() == kExitUsage) {
      err << "Try 'canopyps-import " << stops.helpHint << " --help'.\n";
    }
    return e.status();
  } catch (const std::bad_alloc&) {
    // A bare throw hands the same exception object on, its type kept.
    if (stops.outOfMemory.empty()) throw;
    err << "canopyps-import: out of memory: " << stops.outOfMemory << "\n";
    return kExitBadInput;
  } catch (const std::exception& e) {
    if (stops.outOfMemory.empty()) throw;
    err << "canopyps-import: " << e.what() << "\n";
    return kExitBadInput;
  }
  return 0;
}

}  // namespace canopyimport
