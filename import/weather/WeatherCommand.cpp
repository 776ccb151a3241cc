#include "import/weather/WeatherCommand.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "formats/WeatherSiteFile.h"
#include "import/common/CommandStops.h"
#include "import/common/PendingFile.h"
#include "import/weather/WeatherOptions.h"
#include "import/weather/WeatherReport.h"
#include "import/weatherfiles/CsvWeatherReader.h"
#include "import/weatherfiles/EpwReader.h"
#include "import/weatherfiles/WeatherErrors.h"
#include "import/weatherfiles/WeatherTextFile.h"
#include "import/weatherlines/WeatherDays.h"
#include "import/weatherlines/WeatherFileFormat.h"
#include "import/weatherlines/WeatherHours.h"

namespace canopyimport {

namespace {

WeatherFormat formatOf(const WeatherOptions& o, const std::vector<std::string>& lines) {
  if (o.format != WeatherFormat::Guess) return o.format;
  return !lines.empty() && lines[0].rfind("LOCATION,", 0) == 0 ? WeatherFormat::Epw : WeatherFormat::Csv;
}

WeatherRecords readRecords(const WeatherOptions& o) {
  const std::vector<std::string> lines = readTextLines(o.input, "weather");
  const WeatherFormat format = formatOf(o, lines);
  requireOptionsForFormat(o, format);
  if (format == WeatherFormat::Epw) return readEpw(o.input, lines, o.stamp);
  CsvWeatherLayout layout = o.csv;
  layout.stamp = o.stamp;
  layout.timezone = o.timezone;
  return readCsvWeather(o.input, lines, layout);
}

// The file's site with the command line's values over it; every value needed.
WeatherSite siteOf(const WeatherOptions& o, const WeatherRecords& r, std::string& source) {
  WeatherSite site = r.site;
  const bool overridden = !std::isnan(o.latitude) || !std::isnan(o.longitude) || !std::isnan(o.timezone);
  if (!std::isnan(o.latitude)) site.latitude = o.latitude;
  if (!std::isnan(o.longitude)) site.longitude = o.longitude;
  if (!std::isnan(o.timezone)) site.timezone = o.timezone;
  source = r.siteSource;
  if (overridden && source != "the command line") source += " and the command line";
  if (std::isnan(site.timezone)) {
    throw weatherUsageError("--timezone is needed: the time stamps of '" + o.input +
                            "' do not name their UTC offset (give the hours ahead of UTC, e.g. 1 or -6)");
  }
  return site;
}

// The site as the parameter file should take it: latitude and solarTimeNoon
// as printed, with the longitude and clock they come from.
std::string siteFileText(const WeatherImportResult& r) {
  formats::WeatherSite site;
  site.latitude = r.site.latitude;
  site.longitude = r.site.longitude;
  site.timezone = r.site.timezone;
  site.solarTimeNoon = r.noon.solarTimeNoon;
  // The shortwave a weather line's PPFD came from, less its PAR: the
  // near-infrared a run's band takes.
  if (r.ppfdPerWatt > 0) site.nirPerPpfd = 1 / r.ppfdPerWatt - 1 / kQuantaPerJouleOfPar;
  return formats::weatherSiteText(site, "from " + r.siteSource + "; solar noon on day " + std::to_string(r.noon.day));
}

void importWeather(const WeatherOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<formats::NamedPath> outputs = {{o.output, "the weather file (-o)"}};
  if (!formats::writtenInPlace(o.output)) outputs.push_back({formats::weatherSitePath(o.output), "its site file"});
  requireOwnFiles({{o.input, "the weather records"}}, outputs);
  const WeatherRecords records = readRecords(o);
  WeatherImportResult result;
  result.output = o.output;
  result.site = siteOf(o, records, result.siteSource);
  result.days = selectDays(records, o.firstDay, o.lastDay, o.year);
  const std::vector<HourWeather> hours = weatherAtClockHours(records, result.days);
  result.noon = chooseSolarTimeNoon(result.site, result.days);
  result.ppfdPerWatt = records.radiationIsPpfd ? 0 : o.ppfdPerWatt;
  const ModelSite modelSite{result.site.latitude, result.noon.solarTimeNoon};
  result.lines = modelWeatherLines(hours, records.radiationIsPpfd ? 1 : o.ppfdPerWatt, modelSite, result.corrections);
  PendingFile file(o.output, weatherFileText(result.lines));
  std::optional<PendingFile> siteFile;
  // The site file goes beside a weather file that is replaced as a file: one
  // written through a link, to a device or a pipe (-o /dev/stdout) gets none.
  if (!file.direct()) {
    result.siteFile = formats::weatherSitePath(o.output);
    siteFile.emplace(result.siteFile, siteFileText(result));
  }
  // Both files are complete before either is moved into place.
  std::ostringstream report;
  printWeatherReport(result, report, err);
  printBeforeCommit(out, report.str());
  commitTogether({&file, siteFile ? &*siteFile : nullptr});
}

}  // namespace

}  // namespace canopyimport

int runWeatherImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  using namespace canopyimport;
  // Its refusals name the option and what it takes, with no hint, and
  // failures other than ImportError are not caught here.
  return runStopping(CommandStops{}, err, [&] {
    const WeatherOptions options = parseWeatherOptions(args);
    if (options.helpAsked) {
      out << weatherHelpText();
    } else {
      importWeather(options, out, err);
    }
  });
}
