#pragma once
// The site file beside a weather file (WEATHER.site): where and on which
// clock the weather was measured, as canopyps-import weather found it, so
// that a run can tell when its parameter file puts the model's sun
// somewhere else. Lines of `KEY VALUE`, '#' starts a comment:
//   latitude 40.04        degrees north
//   longitude -88.28      degrees east
//   timezone -6           hours ahead of UTC of the weather file's clock
//   solarTimeNoon 11.989  clock hour of solar noon, as the parameter file takes it
//   nirPerPpfd 0.2675     optional: W m-2 of near-infrared per umol m-2 s-1 of PPFD
// docs/weather-import.md describes it.

#include <istream>
#include <string>

namespace formats {

struct WeatherSite {
  double latitude = 0;        // degrees, north positive
  double longitude = 0;       // degrees, east positive
  double timezone = 0;        // hours ahead of UTC
  double solarTimeNoon = 12;  // clock hour
  // W m-2 of near-infrared per umol m-2 s-1 of the weather's PPFD: the
  // global shortwave it was converted from less its PAR. Optional (key
  // nirPerPpfd); 0 when the weather was PPFD already.
  double nirPerPpfd = 0;
};

// WEATHER.site for the weather file WEATHER.
std::string weatherSitePath(const std::string& weatherPath);

// The file's text: a comment line saying what it is and `origin` (where the
// importer took the site from), then the four keys. Latitude, longitude
// and time zone to ten significant digits, solarTimeNoon to 0.001 h, as
// the importer prints it for the parameter file.
std::string weatherSiteText(const WeatherSite& site, const std::string& origin);

// The site read back. On a line that is not a key and a number in its range
// (latitude -90 to 90, longitude -180 to 180, timezone -12 to 14,
// solarTimeNoon 0 to 24), on a key given twice or on a key missing,
// `problem` says why and `problemLine` where (0: the file as a whole).
struct WeatherSiteRead {
  WeatherSite site;
  long latitudeLine = 0, solarTimeNoonLine = 0;  // where the two keys a run compares stand
  std::string problem;
  long problemLine = 0;
};
WeatherSiteRead readWeatherSite(std::istream& in);

}  // namespace formats
