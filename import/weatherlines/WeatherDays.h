#pragma once
// Which days of the data the import writes: the --day to --to-day range of
// days of the year, in the one year that holds the first of them (or the
// --year asked for).

#include <vector>

#include "import/weatherfiles/WeatherRecords.h"

namespace canopyimport {

// Days `firstDay` to `lastDay` (days of the year, firstDay <= lastDay) of
// `records`, in order; `year` 0 takes the year that holds firstDay. Throws
// an ImportError (exit 2) naming the file when a day is not in the file,
// or when firstDay occurs in several years and `year` is 0.
std::vector<WeatherDay> selectDays(const WeatherRecords& records, int firstDay, int lastDay, int year);

}  // namespace canopyimport
