#pragma once
// The command line of `canopyps-import weather`: the input, the days, the
// output, and the options with their defaults.

#include <limits>
#include <string>
#include <vector>

#include "import/weatherfiles/CsvWeatherReader.h"
#include "import/weatherfiles/WeatherStamp.h"

namespace canopyimport {

// µmol of photons per joule of sunlight's PAR (400-700 nm): McCree (1972),
// Thimijan & Heins (1983, HortScience 18: 818-822, table 1, "sun").
constexpr double kQuantaPerJouleOfPar = 4.57;
// PAR share of global shortwave radiation, J per J: 0.45 to 0.50 across
// skies and sites (Szeicz 1974; Monteith & Unsworth, Principles of
// Environmental Physics); the lower value, as crop models commonly take it.
constexpr double kParFractionOfGlobal = 0.45;
// The default --ppfd-per-watt, µmol s-1 per W of global shortwave: 2.0565.
constexpr double kDefaultPpfdPerWatt = kParFractionOfGlobal * kQuantaPerJouleOfPar;

enum class WeatherFormat { Guess, Epw, Csv };

struct WeatherOptions {
  bool helpAsked = false;
  std::string input;   // the EPW or CSV file
  std::string output;  // -o: the model's weather file
  int firstDay = 0;    // --day, day of year
  int lastDay = 0;     // --to-day (default: --day)
  int year = 0;        // --year, 0: the year that holds --day
  WeatherFormat format = WeatherFormat::Guess;
  TimeStamp stamp = TimeStamp::End;
  double ppfdPerWatt = kDefaultPpfdPerWatt;
  bool ppfdPerWattGiven = false;
  // The site; NaN when not given (then from the EPW LOCATION line).
  double latitude = std::numeric_limits<double>::quiet_NaN();
  double longitude = std::numeric_limits<double>::quiet_NaN();
  double timezone = std::numeric_limits<double>::quiet_NaN();
  // CSV only: columns, units, separator. csvOptionGiven names the first
  // CSV-only option given, for refusing it with an EPW file.
  CsvWeatherLayout csv;
  std::string csvOptionGiven;
};

// Reads the words after "weather". Throws an ImportError (exit 1) with one
// line naming the option at fault.
WeatherOptions parseWeatherOptions(const std::vector<std::string>& args);

// Checks what only the format can tell: the CSV's columns, or that no
// CSV-only option was given for an EPW file. Throws an ImportError (exit 1).
void requireOptionsForFormat(const WeatherOptions& options, WeatherFormat format);

// The usage text of `canopyps-import weather --help`.
std::string weatherHelpText();

}  // namespace canopyimport
