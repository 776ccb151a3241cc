#pragma once
// How a command of canopyps-import ends when it stops before it is done: the
// reason as one line on the error stream and the exit status, so that every
// command words its stops alike.

#include <functional>
#include <ostream>
#include <string>

namespace canopyimport {

struct CommandStops {
  // The command named in the hint after a refused command line ("mesh":
  // "Try 'canopyps-import mesh --help'."); no hint when empty.
  std::string helpHint;
  // What the user can do when the memory runs out. When empty, running out
  // and any failure other than ImportError go on to the caller.
  std::string outOfMemory;
};

// Runs `command`, the whole of one command's work: 0 when it returns, or
// the status of the reason it stopped, printed on `err`.
int runStopping(const CommandStops& stops, std::ostream& err, const std::function<void()>& command);

}  // namespace canopyimport
