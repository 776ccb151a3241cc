#pragma once
// The one solarTimeNoon the parameter file can hold for the days written.
// The model uses it for every day of a run, while the real solar noon moves
// with the equation of time (up to about 30 s a day): it is taken for the
// middle day of the range, and the range's earliest and latest noon are
// kept to say how far off the ends are.

#include <vector>

#include "import/weatherfiles/WeatherRecords.h"

namespace canopyimport {

struct NoonChoice {
  int day = 0;                        // day of year whose noon is chosen: the middle of the range (the earlier of two)
  double solarTimeNoon = 12;          // clock hour, rounded to 0.001 h as it is printed and the model will read it
  double equationOfTime = 0;          // minutes, on that day
  double earliest = 12, latest = 12;  // clock hours, over the days
  int earliestDay = 0, latestDay = 0;
};

// `site` must hold longitude and timezone; `days` at least one day.
NoonChoice chooseSolarTimeNoon(const WeatherSite& site, const std::vector<WeatherDay>& days);

}  // namespace canopyimport
