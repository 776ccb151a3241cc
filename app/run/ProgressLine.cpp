#include "app/run/ProgressLine.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

// A redrawn line appears only once a run has lasted this long, and is
// redrawn at most this often: short runs stay silent, long ones calm.
constexpr double kFirstDrawSeconds = 1.0;
constexpr double kRedrawSeconds = 0.25;

}  // namespace

std::string clockText(double seconds) {
  const long s = static_cast<long>(std::lround(seconds < 0 ? 0 : seconds));
  std::ostringstream t;
  if (s >= 3600) t << s / 3600 << ":" << (s / 60 % 60 < 10 ? "0" : "");
  t << s / 60 % (s >= 3600 ? 60 : 1000000) << ":" << (s % 60 < 10 ? "0" : "") << s % 60;
  return t.str();
}

ProgressLine::ProgressLine(std::ostream& err, bool redraw, const RunSettings& settings)
    : err_(err), redraw_(redraw), settings_(settings), start_(Clock::now()), lastDrawn_(start_) {}

double ProgressLine::secondsSinceStart() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

void ProgressLine::hourStarted(int hourIndex, int hours) {
  hourIndex_ = hourIndex;
  hours_ = hours;
  if (redraw_) draw(0, false);
}

void ProgressLine::hourShare(double share) {
  if (redraw_) draw(share, false);
}

void ProgressLine::hourTraced(int hourIndex, long, std::uint64_t) {
  hourIndex_ = hourIndex;
  draw(1, true);
}

void ProgressLine::stageEnded(RunStage stage) {
  if (stage == RunStage::Tracing) finish();
}

void ProgressLine::draw(double share, bool hourDone) {
  const double elapsed = secondsSinceStart();
  if (redraw_) {
    const double sinceLast = std::chrono::duration<double>(Clock::now() - lastDrawn_).count();
    if (elapsed < kFirstDrawSeconds || (sinceLast < kRedrawSeconds && !(hourDone && hourIndex_ + 1 == hours_))) {
      return;
    }
  } else if (!hourDone) {
    return;
  }
  lastDrawn_ = Clock::now();

  // The hours count alike: a night hour takes no time, which the estimate
  // learns as it goes.
  const double done = (hourIndex_ + share) / hours_;
  std::ostringstream line;
  line << "canopyps: hour " << hourIndex_ + 1 << " of " << hours_ << " ("
       << settings_.startHour + hourIndex_ * settings_.intervalHour << " h)";
  if (hourDone) {
    line << " traced";
  } else {
    line << ", lattice " << static_cast<int>(100 * share) << " %";
  }
  line << ", " << clockText(elapsed) << " elapsed";
  if (done > 0 && done < 1) line << ", about " << clockText(elapsed / done * (1 - done)) << " left";

  if (redraw_) {
    std::string text = line.str();
    // Pad over what the longer line before left on the terminal.
    if (text.size() < drawnWidth_) text += std::string(drawnWidth_ - text.size(), ' ');
    drawnWidth_ = line.str().size();
    err_ << '\r' << text << std::flush;
  } else {
    err_ << line.str() << std::endl;
  }
}

void ProgressLine::finish() {
  if (!redraw_ || drawnWidth_ == 0) return;
  err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
  drawnWidth_ = 0;
}
