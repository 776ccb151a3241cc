#pragma once
// How far a long run has got, on standard error and never in the tables or
// on standard output: on a terminal one line redrawn in place ("hour 3 of
// 13, lattice 45 %, elapsed, left"), elsewhere one line per traced hour.

#include <chrono>
#include <ostream>

#include "app/run/RunPipeline.h"

class ProgressLine : public RunHooks {
 public:
  // `redraw`: the stream is a terminal, so the line is redrawn in place.
  ProgressLine(std::ostream& err, bool redraw, const RunSettings& settings);

  void hourStarted(int hourIndex, int hours) override;
  void hourShare(double share) override;
  void hourTraced(int hourIndex, long latticeRays, std::uint64_t tracedRays) override;
  // The line goes when the tracing ends: the warnings after it start on a
  // line of their own.
  void stageEnded(RunStage stage) override;

  // Clears a redrawn line; call before anything else goes to the stream.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  void draw(double share, bool hourDone);
  double secondsSinceStart() const;

  std::ostream& err_;
  const bool redraw_;
  const RunSettings& settings_;
  const Clock::time_point start_;
  Clock::time_point lastDrawn_;
  int hourIndex_ = 0;
  int hours_ = 1;
  std::size_t drawnWidth_ = 0;  // characters of the line on the terminal now
};

// "1:05" for 65 s, "1:02:05" past an hour.
std::string clockText(double seconds);
