#pragma once
// The readers take paths, so every fuzz input is written to a file of its
// own process first. One file per target and process: libFuzzer may run
// several jobs side by side.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>

#include "shared/Log.h"

inline std::string writeFuzzFile(const char* target, const uint8_t* data, size_t size) {
  const std::string path = "/tmp/canopyps_fuzz_" + std::string(target) + "_" + std::to_string(getpid()) + ".txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

// A silent log that drops every line, the model's diagnostics too: a fuzz
// run must not fill its output with them.
inline Log& quietLog() {
  static std::ostream sink(nullptr);
  static Log log(sink, sink, true);
  return log;
}
