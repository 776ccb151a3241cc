#pragma once
// Refuses values that no weather can have before they reach the model: most
// often a missing-value code the file uses (-999, 9999) or a wrong unit
// option. Only the records of the hours being written are checked, so a bad
// stretch elsewhere in a year's file does not stop the import of a good day.

#include "import/weatherfiles/WeatherRecords.h"

namespace canopyimport {

// Checks every sample of `records` from hour `fromHour` to `toHour` (of the
// series' time axis); missing ones (NaN) are left to valueAt. Throws an
// ImportError (exit 2) naming the file and line of the first value outside
// its range: radiation -50 to 1600 W m-2 (PPFD -100 to 3500 µmol m-2 s-1),
// air temperature -90 to 60 C, relative humidity 0 to 105 %.
void requirePlausibleValues(const WeatherRecords& records, double fromHour, double toHour);

}  // namespace canopyimport
