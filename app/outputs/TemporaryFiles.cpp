#include "app/outputs/TemporaryFiles.h"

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
  for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, onSignal);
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
