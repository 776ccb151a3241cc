/*
 * Counts the runs started and ended and shows the counts on the given stream. started and ended
 * update the counts before draw puts them into one line. draw and finish share the width of the
 * line last drawn, which tells how much has to be blanked.
 */
#include "app/seasons/SeasonProgress.h"

#include <sstream>

#include "app/run/ProgressLine.h"

SeasonProgress::SeasonProgress(std::ostream& err, bool redraw, bool lines, int runs)
    : err_(err), redraw_(redraw), lines_(lines), runs_(runs), start_(std::chrono::steady_clock::now()) {}

void SeasonProgress::started() {
  ++running_;
  draw();
}

void SeasonProgress::ended(const std::string& id, int status) {
  --running_;
  ++done_;
  if (status != 0) ++failed_;
  if (lines_ && !redraw_) {
    err_ << "canopyps: season: " << id
         << (status == 0 ? " done" : " failed (exit status " + std::to_string(status) + ")") << " (" << done_ << " of "
         << runs_ << ")" << std::endl;
  }
  draw();
}

void SeasonProgress::draw() {
  if (!redraw_) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::ostringstream line;
  line << "season: " << done_ << " of " << runs_ << " runs done, " << running_ << " running, " << failed_ << " failed, "
       << clockText(seconds);
  const std::string text = line.str();
  // Spaces cover what a longer earlier line left behind: 60 characters after 62 get two.
  err_ << '\r' << text << std::string(drawnWidth_ > text.size() ? drawnWidth_ - text.size() : 0, ' ') << std::flush;
  drawnWidth_ = text.size();
}

void SeasonProgress::finish() {
  // The width is 0 before the first draw and after a finish, so a repeated call writes nothing.
  if (!redraw_ || drawnWidth_ == 0) return;
  err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
  drawnWidth_ = 0;
}
