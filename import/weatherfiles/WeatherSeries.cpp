#include "import/weatherfiles/WeatherSeries.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

// Times closer than this (hours, 3.6 ms) are the same time: stamps with
// minutes are not exact in binary.
constexpr double kSameTime = 1e-6;
// Samples of hourly data are one hour apart; more is a gap.
constexpr double kLongestStep = 1 + kSameTime;

double checked(const WeatherSeries& series, const WeatherSample& s, const std::string& file, const std::string& when) {
  if (std::isnan(s.value)) {
    throw weatherFileError(file, s.line, series.name + " is missing here, and " + when + " needs it");
  }
  return s.value;
}

std::string hoursText(double hours) {
  std::ostringstream out;
  out << hours;
  return out.str();
}

}  // namespace

double valueAt(const WeatherSeries& series, double hour, const std::string& file, const std::string& when) {
  const std::vector<WeatherSample>& s = series.samples;
  // The first sample at or after `hour` (within kSameTime).
  const auto after = std::lower_bound(s.begin(), s.end(), hour - kSameTime,
                                      [](const WeatherSample& a, double t) { return a.hour < t; });
  if (after != s.end() && std::fabs(after->hour - hour) <= kSameTime) return checked(series, *after, file, when);

  const bool hasAfter = after != s.end();
  const bool hasBefore = after != s.begin();
  if (hasBefore && hasAfter) {
    const WeatherSample& lo = *(after - 1);
    const WeatherSample& hi = *after;
    if (hi.hour - lo.hour > kLongestStep) {
      throw weatherFileError(file, hi.line,
                             "the records jump " + hoursText(hi.hour - lo.hour) + " h from line " +
                                 std::to_string(lo.line) + " to this line, and " + when + " falls in the gap (" +
                                 series.name + ")");
    }
    const double w = (hour - lo.hour) / (hi.hour - lo.hour);
    return checked(series, lo, file, when) * (1 - w) + checked(series, hi, file, when) * w;
  }
  // At an end of the data: the nearest sample, when within the hour.
  if (hasBefore && hour - (after - 1)->hour <= kLongestStep) return checked(series, *(after - 1), file, when);
  if (hasAfter && after->hour - hour <= kLongestStep) return checked(series, *after, file, when);
  throw weatherFileError(file, 0, "no " + series.name + " within an hour of " + when);
}

}  // namespace canopyimport
