#pragma once
// The temporary files a program has open right now (the model's, the
// importer's, the viewer's), so that a signal that ends it (SIGINT, SIGTERM,
// SIGHUP, SIGPIPE) removes them instead of leaving partial files beside the
// outputs. Registration is cheap and the handler only calls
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
