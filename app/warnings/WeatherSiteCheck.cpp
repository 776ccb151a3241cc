/*
 * Compares the latitude and solar noon of the parameter file with those in the site file beside
 * the weather file, and warns of each that differs by more than its tolerance. It changes no
 * parameter and returns nothing: the log is its only output. A site file that has a problem ends
 * the check after one warning.
 */
#include "app/warnings/WeatherSiteCheck.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "formats/WeatherSiteFile.h"

namespace {

// A negative zone brings its own minus sign; zero is written with a plus.
std::string utcText(double timezone) { return textOf("UTC", timezone < 0 ? "" : "+", timezone); }

}  // namespace

void warnWeatherSite(const RunSettings& s, const InputParameters& p, Log& log) {
  if (s.useWeatherDatafile != 1) return;
  const std::string path = formats::weatherSitePath(s.weatherFile);
  std::error_code ec;
  // With the error code, a failing lookup throws nothing and counts as no site file, which is
  // passed over silently.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::ifstream in(path);
  const formats::WeatherSiteRead r = formats::readWeatherSite(in);
  if (!in.is_open() || !r.problem.empty()) {
    // A failed open takes precedence over whatever the reader reported about the empty stream.
    const std::string why = in.is_open() ? r.problem : "cannot be opened";
    log.warn(r.problemLine > 0 ? textOf(path, ":", r.problemLine) : path, why,
             "; the parameter file is not checked against the weather's site");
    return;
  }
  const formats::WeatherSite& site = r.site;
  if (std::fabs(p.latitude - site.latitude) > kSiteLatitudeTolerance) {
    log.warn(textOf(path, ":", r.latitudeLine), "the weather of ", s.weatherFile, " was measured at latitude ",
             site.latitude, ", but ", s.ParameterFile, " sets latitude ", p.latitude,
             ": the model's sun is not the weather's; give the parameter file latitude ", site.latitude);
  }
  // Positive when the parameter file's noon is later: 12.5 against 12.2 gives 0.3 h, reported as
  // 18 min behind.
  const double noonOff = p.solarTimeNoon - site.solarTimeNoon;
  if (std::fabs(noonOff) > kSiteNoonTolerance) {
    log.warn(textOf(path, ":", r.solarTimeNoonLine), "the clock of ", s.weatherFile, " has solar noon at ",
             site.solarTimeNoon, " (longitude ", site.longitude, ", ", utcText(site.timezone), "), but ",
             s.ParameterFile, " sets solarTimeNoon ", p.solarTimeNoon, ": the model's sun is ",
             std::round(std::fabs(noonOff) * 60), " min ", noonOff > 0 ? "behind" : "ahead of",
             " the weather's light; give the parameter file solarTimeNoon ", site.solarTimeNoon);
  }
}
