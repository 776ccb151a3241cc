#pragma once
// Reads an hourly weather table with a header (a weather database's hourly
// export, a station's logger table): the columns the command line names
// for the time, global and diffuse radiation, air temperature and relative
// humidity, in the units it names. The site does not come from the file.

#include <limits>
#include <string>
#include <vector>

#include "import/weatherfiles/WeatherRecords.h"
#include "import/weatherfiles/WeatherStamp.h"
#include "import/weatherfiles/WeatherUnits.h"

namespace canopyimport {

struct CsvWeatherLayout {
  // Either one column with date and time, or a date column and an hour column.
  std::string timeColumn;
  std::string dateColumn, hourColumn;
  std::string globalColumn, diffuseColumn, temperatureColumn, humidityColumn;
  char separator = 0;  // 0: guessed from the header line (',', ';' or tab)
  ColumnUnit radiationUnit, temperatureUnit, humidityUnit;
  TimeStamp stamp = TimeStamp::End;  // what the time stamp of a radiation value marks
  // Hours ahead of UTC of the file's clock as the command line gives it
  // (NaN: not given); time stamps that name their offset must agree.
  double timezone = std::numeric_limits<double>::quiet_NaN();
};

// Reads the file's `lines` (readTextLines); `path` names it in messages.
// Throws an ImportError (exit 2) naming the file and line for no header
// with the named columns, a time or number that cannot be read, times that
// do not run forward an hour or more at a step, or time stamps whose UTC
// offset changes or differs from layout.timezone. The records' timezone is
// the stamps' offset when they name one, else layout.timezone.
WeatherRecords readCsvWeather(const std::string& path, const std::vector<std::string>& lines,
                              const CsvWeatherLayout& layout);

}  // namespace canopyimport
