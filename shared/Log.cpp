#include "shared/Log.h"

#include <iostream>
#include <ostream>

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

std::ostream& Log::warning() { return err_ << "canopyps: warning: "; }

std::ostream& Log::error() { return err_ << "canopyps: "; }

bool Log::outputFailed() {
  out_.flush();
  return !out_;
}
