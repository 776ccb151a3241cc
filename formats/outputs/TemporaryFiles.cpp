#include "formats/outputs/TemporaryFiles.h"

#include <csignal>
#include <initializer_list>
#include <cstring>
#include <unistd.h>

namespace {

// A run writes at most a handful of files at once: the table, the budget,
// the spread, the long table, the totals and the day's totals, the record
// or the curves, and a backup of each while they are put in place.
constexpr int kSlots = 32;
constexpr int kPathBytes = 4096;

char paths[kSlots][kPathBytes];
volatile std::sig_atomic_t used[kSlots];

void onSignal(int signal) {
  for (int k = 0; k < kSlots; ++k) {
    if (used[k]) unlink(paths[k]);
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

namespace TemporaryFiles {

void removeOnSignals() {
  // Ctrl-C and kill end the program even as a script's background job,
  // whose SIGINT the shell ignores.
  for (int s : {SIGINT, SIGTERM}) std::signal(s, onSignal);
  // SIGPIPE too: a run piped into `head` ends by it while a file is being
  // written. A hangup or a broken pipe the caller ignores (nohup; a parent
  // that wants EPIPE) stays ignored: the program then goes on, or fails on
  // the write, by its own rules.
  for (int s : {SIGHUP, SIGPIPE}) {
    if (std::signal(s, onSignal) == SIG_IGN) std::signal(s, SIG_IGN);
  }
}

bool add(const char* path) {
  if (std::strlen(path) >= static_cast<std::size_t>(kPathBytes)) return false;
  for (int k = 0; k < kSlots; ++k) {
    if (used[k]) continue;
    std::strcpy(paths[k], path);
    used[k] = 1;
    return true;
  }
  return false;
}

void remove(const char* path) {
  for (int k = 0; k < kSlots; ++k) {
    if (used[k] && std::strcmp(paths[k], path) == 0) {
      used[k] = 0;
      return;
    }
  }
}

}  // namespace TemporaryFiles
