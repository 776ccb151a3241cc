#pragma once
// The temporary files a run has open right now, so that a signal that ends
// the run (SIGINT, SIGTERM, SIGHUP) removes them instead of leaving partial
// files beside the outputs. Registration is cheap and the handler only calls
// unlink, which is safe inside a signal handler.

namespace TemporaryFiles {

// Installs the handlers: each removes every registered file, then ends the
// process by the same signal, so its exit status says which (128 + n).
void removeOnSignals();

// Registers a file to remove on a signal; false when all slots are taken
// (the file is then only removed by its owner).
bool add(const char* path);
void remove(const char* path);

}  // namespace TemporaryFiles
