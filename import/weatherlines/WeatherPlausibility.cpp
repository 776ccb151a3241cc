/*
 * Checks four series against fixed ranges and throws at the first value outside. The series are
 * taken one after another, global radiation first, so the value reported is the first in that
 * order and not necessarily the earliest in time.
 */
#include "import/weatherlines/WeatherPlausibility.h"

#include <sstream>

#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

struct Range {
  double low, high;
  const char* unit;
};

// Radiation a little below 0 is a sensor's night offset (set to 0 later);
// 1600 W m-2 is above the highest global radiation under broken clouds.
constexpr Range kShortwave{-50, 1600, "W/m2"};
constexpr Range kPpfd{-100, 3500, "umol/m2/s"};
constexpr Range kTemperature{-90, 60, "C"};
// Readings slightly above 100 % are let through: 103 passes, 106 is refused.
constexpr Range kHumidity{0, 105, "%"};

void requireWithin(const WeatherSeries& series, const Range& range, double fromHour, double toHour,
                   const std::string& file, const char* hint) {
  for (const WeatherSample& s : series.samples) {
    // Both ends of the window are included.
    if (s.hour < fromHour || s.hour > toHour) continue;
    // Negated on purpose: both comparisons are false for NaN, so a missing value is skipped, while
    // a test for low <= value <= high would refuse it.
    if (!(s.value < range.low || s.value > range.high)) continue;  // in range, or missing (NaN)
    std::ostringstream m;
    m << series.name << " is " << s.value << " " << range.unit << ", outside the plausible " << range.low << " to "
      << range.high << " (" << hint << ")";
    throw weatherFileError(file, s.line, m.str());
  }
}

}  // namespace

void requirePlausibleValues(const WeatherRecords& records, double fromHour, double toHour) {
  // The records' unit decides the range: 2000 passes as PPFD but is refused as shortwave.
  const Range& radiation = records.radiationIsPpfd ? kPpfd : kShortwave;
  const char* radiationHint = "a missing-value code, or the wrong --radiation-unit?";
  requireWithin(records.globalRadiation, radiation, fromHour, toHour, records.file, radiationHint);
  requireWithin(records.diffuseRadiation, radiation, fromHour, toHour, records.file, radiationHint);
  requireWithin(records.airTemperature, kTemperature, fromHour, toHour, records.file,
                "a missing-value code, or the wrong --temperature-unit?");
  requireWithin(records.relativeHumidity, kHumidity, fromHour, toHour, records.file,
                "a missing-value code, or the wrong --humidity-unit?");
}

}  // namespace canopyimport
