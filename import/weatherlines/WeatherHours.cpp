/*
 * Turns the records' series into one value of each quantity per clock hour, 24 hours for each day.
 * The plausibility check has to run first: a missing-value code would otherwise be blended into an
 * hour by valueAt and could no longer be recognised.
 */
#include "import/weatherlines/WeatherHours.h"

#include "import/weatherlines/WeatherPlausibility.h"

namespace canopyimport {

std::vector<HourWeather> weatherAtClockHours(const WeatherRecords& records, const std::vector<WeatherDay>& days) {
  std::vector<HourWeather> hours;
  // front() and back() below need at least one day.
  if (days.empty()) return hours;
  // Every sample that can enter an hour written: up to an hour beyond.
  const double first = 24.0 * static_cast<double>(days.front().axisDay);
  // For axis day 10 alone, hours 240 to 263 are written and samples from 238.5 to 264.5 are
  // checked.
  const double last = 24.0 * static_cast<double>(days.back().axisDay) + 23;
  requirePlausibleValues(records, first - 1.5, last + 1.5);

  for (const WeatherDay& day : days) {
    for (int h = 0; h < 24; ++h) {
      const double at = 24.0 * static_cast<double>(day.axisDay) + h;
      const std::string when = "day " + std::to_string(day.dayOfYear) + " hour " + std::to_string(h);
      HourWeather w;
      w.day = day;
      w.hour = h;
      w.globalRadiation = valueAt(records.globalRadiation, at, records.file, when);
      w.diffuseRadiation = valueAt(records.diffuseRadiation, at, records.file, when);
      w.airTemperature = valueAt(records.airTemperature, at, records.file, when);
      w.relativeHumidity = valueAt(records.relativeHumidity, at, records.file, when);
      hours.push_back(w);
    }
  }
  return hours;
}

}  // namespace canopyimport
