#pragma once
// How far a season on this machine has got, on standard error: on a
// terminal one line redrawn in place ("season: 4 of 12 runs done, 3
// running, 0 failed, 1:05"), elsewhere (when asked) one line per run ended.

#include <chrono>
#include <ostream>
#include <string>

class SeasonProgress {
 public:
  // `redraw`: the stream is a terminal. `lines`: one line per run ended
  // even when it is not.
  SeasonProgress(std::ostream& err, bool redraw, bool lines, int runs);

  // A run began or ended; `id` and `status` name the one that ended.
  void started();
  void ended(const std::string& id, int status);

  // Clears a redrawn line; call before anything else goes to the stream.
  void finish();

 private:
  void draw();

  std::ostream& err_;
  const bool redraw_, lines_;
  const int runs_;
  int done_ = 0, running_ = 0, failed_ = 0;
  const std::chrono::steady_clock::time_point start_;
  std::size_t drawnWidth_ = 0;
};
