/*
 * Turns the words of the weather command line into a WeatherOptions, through a table that maps
 * each option name to a function storing its value. Checking happens in two stages:
 * parseWeatherOptions refuses what is wrong whatever the input holds, and requireOptionsForFormat
 * runs once the file's format is known. The fields `csvOptionGiven` and `ppfdPerWattGiven` carry
 * what was typed from the first stage to the second. A refusal is thrown as a usage error, and an
 * option given twice keeps its last value.
 */
#include "import/weather/WeatherOptions.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "import/common/TextFields.h"
#include "import/weatherfiles/WeatherErrors.h"
#include "import/weatherfiles/WeatherUnits.h"

namespace canopyimport {

namespace {

// Stream formatting drops trailing zeros, so a limit reads 0.1 in a message where std::to_string
// would give 0.100000.
std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Both limits are allowed values: with -90 to 90, the word 90 passes and 90.5 is refused.
double realValue(const std::string& option, const std::string& word, double low, double high) {
  double v = 0;
  if (!readReal(word, v) || v < low || v > high) {
    throw weatherUsageError(option + " is '" + word + "': a number from " + numberText(low) + " to " +
                            numberText(high) + " is needed");
  }
  return v;
}

// Refusing 0 keeps it free to mean "not given" in `firstDay`. Day 366 passes whatever the year,
// which may be given later on the line or not at all.
int dayValue(const std::string& option, const std::string& word) {
  int v = 0;
  if (!readInteger(word, v) || v < 1 || v > 366) {
    throw weatherUsageError(option + " is '" + word + "': a day of the year from 1 to 366 is needed");
  }
  return v;
}

// `named` looks the word up, fills in the unit and tells whether it knew the word; `list` is only
// text for the message. The unit is returned only after a successful lookup.
ColumnUnit unitValue(const std::string& option, const std::string& word, bool (*named)(const std::string&, ColumnUnit&),
                     const char* list) {
  ColumnUnit unit;
  if (!named(word, unit)) throw weatherUsageError(option + " is '" + word + "': one of " + list + " is needed");
  return unit;
}

TimeStamp stampValue(const std::string& word) {
  if (word == "end") return TimeStamp::End;
  if (word == "middle") return TimeStamp::Middle;
  if (word == "start") return TimeStamp::Start;
  throw weatherUsageError("--stamp is '" + word + "': end, middle or start is needed");
}

// Case is ignored here, unlike in stampValue, so EPW and epw are the same. Guess cannot be asked
// for by name; it stays only when the option is absent.
WeatherFormat formatValue(const std::string& word) {
  const std::string w = lowerCase(word);
  if (w == "epw") return WeatherFormat::Epw;
  if (w == "csv") return WeatherFormat::Csv;
  throw weatherUsageError("--format is '" + word + "': epw or csv is needed");
}

// The names spare the user from quoting characters that a shell treats specially, such as the
// semicolon. A real tab character is accepted too, but not a backslash followed by t.
char separatorValue(const std::string& word) {
  if (word == "," || word == "comma") return ',';
  if (word == ";" || word == "semicolon") return ';';
  if (word == "tab" || word == "\t") return '\t';
  throw weatherUsageError("--separator is '" + word + "': comma, semicolon or tab is needed");
}

using Setter = std::function<void(WeatherOptions&, const std::string& option, const std::string& value)>;

// Keeps the first CSV-only option given, to refuse it for an EPW file.
void noteCsvOption(WeatherOptions& o, const std::string& option) {
  if (o.csvOptionGiven.empty()) o.csvOptionGiven = option;
}

// A CSV column name option.
Setter columnOption(std::string CsvWeatherLayout::*column) {
  // The pointer to member lets one function serve all the column options. The name is not checked
  // here: `--time=` stores an empty name, which requireOptionsForFormat later treats as no column
  // given.
  return [column](WeatherOptions& o, const std::string& option, const std::string& value) {
    o.csv.*column = value;
    noteCsvOption(o, option);
  };
}

// A CSV unit option.
Setter unitOption(ColumnUnit CsvWeatherLayout::*unit, bool (*named)(const std::string&, ColumnUnit&),
                  const char* list) {
  // The lambda keeps the `list` pointer, not a copy of the text, so that text must live as long as
  // the static option table.
  return [unit, named, list](WeatherOptions& o, const std::string& option, const std::string& value) {
    o.csv.*unit = unitValue(option, value, named, list);
    noteCsvOption(o, option);
  };
}

// Every option that takes a value, and what it sets.
const std::map<std::string, Setter>& valueOptions() {
  // Built on the first call and shared afterwards. Callers rely on getting the same map each time,
  // since they compare an iterator from one call with end() from another.
  static const std::map<std::string, Setter> options = {
      {"-o", [](WeatherOptions& o, const std::string&, const std::string& v) { o.output = v; }},
      {"--output", [](WeatherOptions& o, const std::string&, const std::string& v) { o.output = v; }},
      {"--day", [](WeatherOptions& o, const std::string& n, const std::string& v) { o.firstDay = dayValue(n, v); }},
      {"--to-day", [](WeatherOptions& o, const std::string& n, const std::string& v) { o.lastDay = dayValue(n, v); }},
      {"--year",
       [](WeatherOptions& o, const std::string& n, const std::string& v) {
         // The lower limit of 1 keeps 0 free to mean that no year was given.
         if (!readInteger(v, o.year) || o.year < 1 || o.year > 9999) {
           throw weatherUsageError(n + " is '" + v + "': a year from 1 to 9999 is needed");
         }
       }},
      {"--format", [](WeatherOptions& o, const std::string&, const std::string& v) { o.format = formatValue(v); }},
      {"--stamp", [](WeatherOptions& o, const std::string&, const std::string& v) { o.stamp = stampValue(v); }},
      {"--ppfd-per-watt",
       [](WeatherOptions& o, const std::string& n, const std::string& v) {
         o.ppfdPerWatt = realValue(n, v, 0.1, 10);
         // The value alone cannot show that the option was used, because the field starts at a
         // usable default and a user may type that same number.
         o.ppfdPerWattGiven = true;
       }},
      {"--latitude",
       [](WeatherOptions& o, const std::string& n, const std::string& v) { o.latitude = realValue(n, v, -90, 90); }},
      {"--longitude",
       [](WeatherOptions& o, const std::string& n, const std::string& v) { o.longitude = realValue(n, v, -180, 180); }},
      {"--timezone",
       [](WeatherOptions& o, const std::string& n, const std::string& v) { o.timezone = realValue(n, v, -12, 14); }},
      {"--time", columnOption(&CsvWeatherLayout::timeColumn)},
      {"--date", columnOption(&CsvWeatherLayout::dateColumn)},
      {"--hour", columnOption(&CsvWeatherLayout::hourColumn)},
      {"--global", columnOption(&CsvWeatherLayout::globalColumn)},
      {"--diffuse", columnOption(&CsvWeatherLayout::diffuseColumn)},
      {"--temperature", columnOption(&CsvWeatherLayout::temperatureColumn)},
      {"--humidity", columnOption(&CsvWeatherLayout::humidityColumn)},
      {"--radiation-unit", unitOption(&CsvWeatherLayout::radiationUnit, radiationUnitNamed, radiationUnitList())},
      {"--temperature-unit",
       unitOption(&CsvWeatherLayout::temperatureUnit, temperatureUnitNamed, temperatureUnitList())},
      {"--humidity-unit", unitOption(&CsvWeatherLayout::humidityUnit, humidityUnitNamed, humidityUnitList())},
      {"--separator",
       [](WeatherOptions& o, const std::string& n, const std::string& v) {
         // This setter does not come from columnOption or unitOption, so it has to note itself as
         // a CSV-only option.
         o.csv.separator = separatorValue(v);
         noteCsvOption(o, n);
       }},
  };
  return options;
}

// Expects `lastDay` to be filled in already. The missing day is tested before the range, so
// `--to-day 10` alone is told that --day is needed. Equal days pass as a range of one day; 360 to
// 5 is refused, so a range cannot cross the new year.
void requireComplete(const WeatherOptions& o) {
  if (o.input.empty()) throw weatherUsageError("no input file: canopyps-import weather IN --day D -o WEATHER");
  if (o.firstDay == 0) throw weatherUsageError("--day D is needed: the first day of the year to write");
  if (o.output.empty()) throw weatherUsageError("-o WEATHER is needed: the model's weather file to write");
  if (o.lastDay < o.firstDay) {
    throw weatherUsageError("--to-day " + std::to_string(o.lastDay) + " is before --day " + std::to_string(o.firstDay) +
                            ": a range runs forward within one year");
  }
}

}  // namespace

WeatherOptions parseWeatherOptions(const std::vector<std::string>& args) {
  WeatherOptions o;
  // The default units are set before any word is read, so that a unit option replaces them. They
  // go through the same lookups as typed units.
  radiationUnitNamed("W/m2", o.csv.radiationUnit);
  temperatureUnitNamed("C", o.csv.temperatureUnit);
  humidityUnitNamed("percent", o.csv.humidityUnit);
  bool lastDayGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i], value;
    if (word == "--help" || word == "-h") {
      // Help ends the parsing at once and skips requireComplete, so it works without an input or a
      // day. The caller must test `helpAsked` before using the other fields.
      o.helpAsked = true;
      return o;
    }
    const std::size_t equals = word.find('=');
    // Only words beginning with two dashes are split, and at the first equals sign: `--time=a=b`
    // gives the value a=b. An input file named a=b.csv stays whole, and `-o=x` is refused as an
    // unknown option.
    const bool inlineValue = word.rfind("--", 0) == 0 && equals != std::string::npos;
    if (inlineValue) {
      value = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    const auto option = valueOptions().find(word);
    if (option != valueOptions().end()) {
      if (!inlineValue) {
        if (i + 1 >= args.size()) throw weatherUsageError(word + " needs a value");
        // The next word is taken as the value whatever it looks like, which lets `--longitude
        // -3.5` work. Advancing `i` keeps it from being read again as an option or input file.
        value = args[++i];
      }
      option->second(o, word, value);
      lastDayGiven = lastDayGiven || word == "--to-day";
      continue;
    }
    // A lone dash is not treated as an option and falls through to become the input name.
    if (word.size() > 1 && word[0] == '-') {
      throw weatherUsageError("unknown option '" + word + "' (canopyps-import weather --help lists them)");
    }
    if (!o.input.empty()) {
      throw weatherUsageError("two input files, '" + o.input + "' and '" + word + "': give one");
    }
    o.input = word;
  }
  // This waits until every word is read, because --day may come anywhere on the line. With `--day
  // 150` alone, both ends of the range become 150.
  if (!lastDayGiven) o.lastDay = o.firstDay;
  requireComplete(o);
  return o;
}

// For an EPW file only the CSV-only options are refused; the site options remain allowed, as they
// override the file's own site. The remaining checks are for CSV.
void requireOptionsForFormat(const WeatherOptions& o, WeatherFormat format) {
  if (format == WeatherFormat::Epw) {
    if (!o.csvOptionGiven.empty()) {
      throw weatherUsageError(o.csvOptionGiven + " applies to CSV input; '" + o.input + "' is an EPW file");
    }
    return;
  }
  const CsvWeatherLayout& c = o.csv;
  const bool oneTimeColumn = !c.timeColumn.empty();
  const bool twoTimeColumns = !c.dateColumn.empty() || !c.hourColumn.empty();
  // Equal flags mean that neither way of giving the time was used, or both were. The second part
  // catches half a pair: --date alone makes the flags differ, but the hour column is still empty.
  if (oneTimeColumn == twoTimeColumns || (twoTimeColumns && (c.dateColumn.empty() || c.hourColumn.empty()))) {
    throw weatherUsageError("a CSV file needs --time COL, or --date COL and --hour COL (and not both)");
  }
  // The order of this table decides which missing column is reported first, as the loop stops at
  // the first empty name.
  const std::pair<const char*, const std::string*> needed[] = {{"--global", &c.globalColumn},
                                                               {"--diffuse", &c.diffuseColumn},
                                                               {"--temperature", &c.temperatureColumn},
                                                               {"--humidity", &c.humidityColumn}};
  for (const auto& n : needed) {
    if (n.second->empty()) throw weatherUsageError(std::string("a CSV file needs ") + n.first + " COL");
  }
  // The time zone is not demanded here, because the time stamps may name their UTC offset; siteOf
  // checks it after the records are read.
  if (std::isnan(o.latitude) || std::isnan(o.longitude)) {
    throw weatherUsageError("a CSV file needs --latitude and --longitude (degrees, north and east positive)");
  }
  // Columns in PPFD need no conversion from watts, so a factor typed by the user would have no
  // effect. Testing the flag leaves the default factor unrefused.
  if (c.radiationUnit.isPpfd && o.ppfdPerWattGiven) {
    throw weatherUsageError("--ppfd-per-watt does not apply: --radiation-unit umol/m2/s columns are PPFD already");
  }
}

// The defaults are written out by hand in this text, so a change to one, such as 0.45 x 4.57 =
// 2.0565, must be made here as well. The same goes for an option added to valueOptions.
std::string weatherHelpText() {
  return "usage: canopyps-import weather IN --day D [--to-day D2] -o WEATHER [options]\n"
         "Writes the model's weather file (7 columns, one line per clock hour 0-23) for days D to D2\n"
         "of an EnergyPlus EPW file or an hourly CSV table, and prints the latitude and solarTimeNoon\n"
         "to put in the parameter file; WEATHER.site beside it holds the site, which canopyps checks.\n"
         "  --year Y                the year of day D when the file holds several (default: the one that holds D)\n"
         "  --format epw|csv        default: EPW when the first line begins with LOCATION, else CSV\n"
         "  --stamp end|middle|start  what a radiation time stamp marks in its hour (default end:\n"
         "                          EPW and most exports give the hour ending at the stamp)\n"
         "  --ppfd-per-watt K       umol s-1 of PPFD per W of global shortwave (default 2.0565 =\n"
         "                          0.45 PAR fraction x 4.57 umol/J); also for diffuse\n"
         "  --latitude L --longitude E --timezone Z   the site (degrees north, east; hours ahead of UTC\n"
         "                          of the file's clock); needed for CSV, override the EPW LOCATION line\n"
         "CSV only:\n"
         "  --time COL | --date COL --hour COL       the time stamp columns\n"
         "  --global COL --diffuse COL              global and diffuse radiation on a horizontal plane\n"
         "  --temperature COL --humidity COL        air temperature and relative humidity\n"
         "  --radiation-unit U      W/m2 (default), Wh/m2, kJ/m2/h, MJ/m2/h, J/cm2/h, umol/m2/s (PPFD)\n"
         "  --temperature-unit U    C (default), K, F\n"
         "  --humidity-unit U       percent (default), fraction\n"
         "  --separator S           comma, semicolon or tab (default: found from the header line)\n"
         "See docs/weather-import.md.\n";
}

}  // namespace canopyimport
