#pragma once
// Why the viewer stops: a one-line reason and the exit status it maps to.
// Only the edges (command line, files) raise it; drawing code trusts its
// already-read tables. It lives with the tables, the lowest wing, because
// their readers are the first edge that raises it.

#include <stdexcept>
#include <string>

namespace viewer {

inline constexpr int kExitUsage = 1;      // the command line was refused
inline constexpr int kExitBadInput = 2;   // a file could not be read, parsed or written

class ViewerError : public std::runtime_error {
 public:
  ViewerError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace viewer
