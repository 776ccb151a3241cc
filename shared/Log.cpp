/*
 * Routes messages by level to an output stream, an error stream or a discarding sink, and keeps
 * notices as values besides printing them.
 */
#include "shared/Log.h"

#include <iostream>
#include <ostream>

#include "shared/VisibleText.h"

namespace {

// A stream without a buffer: every insertion fails at once and formats
// nothing.
std::ostream& dropped() {
  static std::ostream sink(nullptr);
  return sink;
}

}  // namespace

Log::Log(bool silent) : Log(std::cout, std::cerr, silent) {}

Log::Log(std::ostream& out, std::ostream& err, bool silent) : out_(out), err_(err), silent_(silent) {}

std::ostream& Log::at(Level level) {
  if (!shows(level)) return dropped();
  return (level == Level::Warning || level == Level::Error) ? err_ : out_;
}

void Log::tell(const Notice& notice) {
  // Kept as given; only the printed copy passes through visibleText, even in a silent run.
  notices_.push_back(notice);
  err_ << (notice.kind == Notice::Kind::Warning ? "canopyps: warning: " : "canopyps: note: ") << visibleText(notice.message(), true)
       << std::endl;
}

std::ostream& Log::error() { return err_ << "canopyps: "; }

bool Log::outputFailed() {
  // Buffered text may fail only here; earlier failures count too, since a stream's error state
  // persists until cleared.
  out_.flush();
  return !out_;
}
