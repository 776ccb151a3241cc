#pragma once
// Why canopyps-import stops: a one-line reason and the exit status it maps
// to. Only the edges (the command line, the files) raise it.

#include <stdexcept>
#include <string>

namespace canopyimport {

inline constexpr int kExitUsage = 1;     // the command line was refused
inline constexpr int kExitBadInput = 2;  // a file could not be read, made sense of, or written

class ImportError : public std::runtime_error {
 public:
  ImportError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace canopyimport
