#pragma once
// A run that cannot go on: the exit status and a one-line reason that names
// the position or file at fault. Only the edges of the program (command line,
// files) raise it; the model core trusts its validated inputs.

#include <stdexcept>
#include <string>

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefusedCommandLine = 1;
inline constexpr int kExitBadFile = 2;

class RunFailure : public std::runtime_error {
 public:
  RunFailure(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};
