/*
 * Computes solar noon for the middle day, which gives the value to write, and then for every day
 * to find the two extremes. Only the chosen noon is rounded.
 */
#include "import/weatherlines/WeatherNoonChoice.h"

#include <cmath>

#include "import/weatherlines/SolarNoon.h"

namespace canopyimport {

NoonChoice chooseSolarTimeNoon(const WeatherSite& site, const std::vector<WeatherDay>& days) {
  NoonChoice c;
  // Four days give index 3 / 2 = 1, the second day; five give 2, the exact middle.
  const WeatherDay& middle = days[(days.size() - 1) / 2];
  c.day = middle.dayOfYear;
  const double noon = solarNoonClockHour(site.longitude, site.timezone, middle.dayOfYear, middle.daysInYear);
  c.solarTimeNoon = std::round(noon * 1000) / 1000;
  c.equationOfTime = equationOfTimeMinutes(middle.dayOfYear, 12, middle.daysInYear);
  for (std::size_t k = 0; k < days.size(); ++k) {
    const double n = solarNoonClockHour(site.longitude, site.timezone, days[k].dayOfYear, days[k].daysInYear);
    // The first day replaces the default of 12; on a tie the earlier day stays.
    if (k == 0 || n < c.earliest) {
      c.earliest = n;
      c.earliestDay = days[k].dayOfYear;
    }
    if (k == 0 || n > c.latest) {
      c.latest = n;
      c.latestDay = days[k].dayOfYear;
    }
  }
  return c;
}

}  // namespace canopyimport
