#pragma once
// What a reader of weather data (EPW, CSV) hands on: the site as far as the
// file tells it, the four quantities the model's weather file needs as time
// series on the file's clock, and the days the file holds records for.

#include <limits>
#include <string>
#include <vector>

#include "import/weatherfiles/WeatherSeries.h"

namespace canopyimport {

// The site; NaN where the file does not say.
struct WeatherSite {
  double latitude = std::numeric_limits<double>::quiet_NaN();   // degrees, north positive
  double longitude = std::numeric_limits<double>::quiet_NaN();  // degrees, east positive
  double timezone = std::numeric_limits<double>::quiet_NaN();   // hours ahead of UTC of the file's clock
  double elevation = std::numeric_limits<double>::quiet_NaN();  // m above sea level (EPW only; shown, not used)
};

// A day of the data: its place on the time axis and the numbers the model's
// weather file writes for it in columns 1 and 2.
struct WeatherDay {
  long axisDay = 0;      // the day's 0:00 is at hour 24 * axisDay of the series
  int year = 0;          // as the file names it (column 1)
  int dayOfYear = 0;     // 1 January = 1 (column 2)
  int daysInYear = 365;  // of the year the day numbers count in (366 with a 29 February)
};

struct WeatherRecords {
  std::string file;        // path, for messages
  std::string siteSource;  // where the site came from, for the report: "the EPW LOCATION line"
  WeatherSite site;
  // Radiation on a horizontal plane, W m-2 averaged over each record's
  // interval and placed at the interval's middle (µmol m-2 s-1 of PPFD
  // instead when radiationIsPpfd).
  WeatherSeries globalRadiation;
  WeatherSeries diffuseRadiation;
  bool radiationIsPpfd = false;
  // Values at their time stamps.
  WeatherSeries airTemperature;    // degrees C
  WeatherSeries relativeHumidity;  // percent
  std::vector<WeatherDay> days;    // every day that holds a record, in order
};

}  // namespace canopyimport
