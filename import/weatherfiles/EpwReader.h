#pragma once
// Reads an EnergyPlus weather file (EPW): the site from its LOCATION line,
// the records per hour from DATA PERIODS, and from every data line the
// global and diffuse horizontal radiation, the dry bulb temperature and the
// relative humidity. Field numbers (counted from 1, as in the EnergyPlus
// documentation "Auxiliary Programs", Weather Data Format) of a data line:
//
//    1 year         2 month        3 day          4 hour (1-24)   5 minute
//    6 data source and uncertainty flags
//    7 dry bulb temperature, C            8 dew point temperature, C
//    9 relative humidity, %              10 atmospheric station pressure, Pa
//   11 extraterrestrial horizontal radiation, Wh/m2
//   12 extraterrestrial direct normal radiation, Wh/m2
//   13 horizontal infrared radiation intensity, Wh/m2
//   14 global horizontal radiation, Wh/m2
//   15 direct normal radiation, Wh/m2
//   16 diffuse horizontal radiation, Wh/m2
//   17 global horizontal illuminance, lux ... 35 liquid precipitation quantity
//
// Fields 7, 9, 14 and 16 are read. The radiation of hour h is the energy of
// the hour ending at h (hour 1 is 0:00 to 1:00 local standard time), so Wh/m2
// is the hour's mean W/m2; temperature and humidity are values at h.
// Missing-value marks (99.9 C, 999 %, 9999 Wh/m2) are kept as missing and
// refused only when an hour to be written needs them.

#include <string>
#include <vector>

#include "import/weatherfiles/WeatherRecords.h"
#include "import/weatherfiles/WeatherStamp.h"

namespace canopyimport {

// Reads the file's `lines` (readTextLines); `path` names it in messages.
// Throws an ImportError (exit 2) naming the file and line for a header that
// is not EPW, a data line that is malformed or out of time order, or data
// that are not hourly.
WeatherRecords readEpw(const std::string& path, const std::vector<std::string>& lines, TimeStamp stamp);

}  // namespace canopyimport
