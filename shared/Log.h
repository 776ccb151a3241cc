#pragma once
// The one channel through which the run speaks to its user. Four levels:
// progress (hidden in a silent run), the model's diagnostic lines (always
// shown), both on standard output; notices (warnings and notes) and errors
// on standard error. Every subsystem writes here instead of to std::cout,
// so a caller (a test, an embedding program) can send the whole run's words
// somewhere else. The notices are also kept, as values, for the caller.

#include <ostream>
#include <string>
#include <vector>

#include "shared/Notice.h"
#include "shared/TextOf.h"

class Log {
 public:
  enum class Level { Progress, Diagnostic, Warning, Error };

  // Writes to the process's standard output and standard error.
  explicit Log(bool silent = false);
  // Writes to the given streams, which must outlive the log.
  Log(std::ostream& out, std::ostream& err, bool silent = false);
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  bool silent() const { return silent_; }
  // Whether a message of this level reaches its stream.
  bool shows(Level level) const { return level != Level::Progress || !silent_; }

  // The stream for a message of this level; progress of a silent run goes
  // to a stream that drops it. Callers end their lines themselves (std::endl
  // on standard output, as the run always has).
  std::ostream& at(Level level);
  std::ostream& progress() { return at(Level::Progress); }
  std::ostream& diagnostic() { return at(Level::Diagnostic); }
  // A warning about `subject` (see Notice), its text the parts written as
  // a stream writes them; kept, and printed at once as
  // "canopyps: warning: SUBJECT: TEXT". A note prints "canopyps: note: ".
  template <typename... Parts>
  void warn(const std::string& subject, const Parts&... text) {
    tell({Notice::Kind::Warning, subject, textOf(text...)});
  }
  template <typename... Parts>
  void note(const std::string& subject, const Parts&... text) {
    tell({Notice::Kind::Note, subject, textOf(text...)});
  }
  void tell(const Notice& notice);
  // Every notice told so far, in order.
  const std::vector<Notice>& notices() const { return notices_; }

  // The stream of an error line, which it starts with "canopyps: ".
  std::ostream& error();

  // Flushes standard output's stream and tells whether a write to it failed
  // (a full disk, a closed pipe): the run's console lines are then lost.
  bool outputFailed();

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool silent_;
  std::vector<Notice> notices_;
};
