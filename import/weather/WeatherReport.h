#pragma once
// What the import tells its user once the weather file is written: the
// lines to put in the parameter file (latitude, solarTimeNoon, and RH, which
// the leaf model takes from there and not from the weather file), how the
// model's own sun compares with the real one for those values, and a
// warning for every change made to the data and every sign that the clock
// and the sun disagree.

#include <ostream>
#include <string>
#include <vector>

#include "import/weatherfiles/WeatherRecords.h"
#include "import/weatherlines/WeatherModelLines.h"
#include "import/weatherlines/WeatherNoonChoice.h"

namespace canopyimport {

struct WeatherImportResult {
  std::string output;      // the weather file written
  std::string siteFile;    // the site file written beside it; empty when there is none (a device)
  WeatherSite site;        // as used: the file's, with the command line's overrides
  std::string siteSource;  // "the EPW LOCATION line", "the command line"
  std::vector<WeatherDay> days;
  NoonChoice noon;
  double ppfdPerWatt = 0;  // 0 when the records were PPFD already
  std::vector<ModelWeatherLine> lines;
  PpfdCorrections corrections;
};

// The report on `out`, warnings on `err` ("canopyps-import: warning: ...").
void printWeatherReport(const WeatherImportResult& result, std::ostream& out, std::ostream& err);

}  // namespace canopyimport
