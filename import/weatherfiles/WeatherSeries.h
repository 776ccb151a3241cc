#pragma once
// One quantity of the weather data as a reader found it (global radiation,
// air temperature, ...): values at points of a continuous time axis, each
// with the file line it came from so that a fault can name it, and the
// value of the quantity at any clock hour from them.

#include <string>
#include <vector>

namespace canopyimport {

struct WeatherSample {
  double hour = 0;   // hours since 1970-01-01 0:00 on the file's clock
  double value = 0;  // in the import's units (W m-2, degrees C, percent); NaN: missing in the file
  long line = 0;     // line of the file it was read from
};

struct WeatherSeries {
  std::string name;                    // for messages: "global horizontal radiation (field 14)"
  std::vector<WeatherSample> samples;  // strictly increasing hour
};

// The value of `series` at `hour`: the sample at that time; else the straight
// line between the two samples around it, which must be at most an hour
// apart; else, where the data end, the nearest sample within an hour. A
// fault throws an ImportError naming `file` (and the line when one is at
// fault) and `when` ("day 200 hour 5"): no sample near enough, a gap of more
// than an hour, or a needed sample that is missing.
double valueAt(const WeatherSeries& series, double hour, const std::string& file, const std::string& when);

}  // namespace canopyimport
