#pragma once
// The simulated hours of a run: startHour + i * intervalHour for i = 0..n.

#include <cstddef>
#include <vector>

// n, the last hour index: the quotient truncated toward zero. A negative n
// means no hour at all. The command line refuses ranges whose n does not fit
// an int, so the conversion is always defined here.
inline int hourCount(double startHour, double endHour, double intervalHour) {
  return static_cast<int>((endHour - startHour) / intervalHour);
}

// Number of entries of every per-hour series: n + 1, never negative.
inline int hourSlots(double startHour, double endHour, double intervalHour) {
  int n = hourCount(startHour, endHour, intervalHour);
  return n < 0 ? 0 : n + 1;
}

// The hours themselves, one for each slot: entry i is startHour + i *
// intervalHour, the hour that entry i of every per-hour series is about.
inline std::vector<double> runHours(double startHour, double endHour, double intervalHour) {
  std::vector<double> hours(static_cast<std::size_t>(hourSlots(startHour, endHour, intervalHour)));
  for (int i = 0; i < static_cast<int>(hours.size()); ++i) hours[static_cast<std::size_t>(i)] = i * intervalHour + startHour;
  return hours;
}
