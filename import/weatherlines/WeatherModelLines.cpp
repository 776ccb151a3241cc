/*
 * Converts each clock hour to a model line and corrects its light in a fixed order, counting what
 * it changes in the caller's PpfdCorrections. The counters are added to and not reset, so a second
 * call with the same object accumulates. Each correction builds on the one before: the diffuse is
 * compared with a total already raised to 0, and the direct part is taken once the diffuse no
 * longer exceeds the total.
 */
#include "import/weatherlines/WeatherModelLines.h"

#include <algorithm>

#include "import/weatherlines/WeatherModelSun.h"

namespace canopyimport {

namespace {

// Below this elevation (degrees) the model's sun counts as down: the model
// gives it no direction below 0, and the import keeps clear of the sign of
// rounding at 0.
constexpr double kSunDownDegrees = 1e-6;

double notNegative(double v, PpfdCorrections& c) {
  if (v >= 0) return v;
  ++c.negative;
  c.mostNegative = std::min(c.mostNegative, v);
  return 0;
}

}  // namespace

std::vector<ModelWeatherLine> modelWeatherLines(const std::vector<HourWeather>& hours, double ppfdPerWatt,
                                                const ModelSite& site, PpfdCorrections& c) {
  std::vector<ModelWeatherLine> lines;
  for (const HourWeather& w : hours) {
    ModelWeatherLine line;
    line.year = w.day.year;
    line.dayOfYear = w.day.dayOfYear;
    line.hour = w.hour;
    line.airTemperature = w.airTemperature;
    line.relativeHumidity = w.relativeHumidity;
    line.totalPpfd = notNegative(w.globalRadiation * ppfdPerWatt, c);
    line.diffusePpfd = notNegative(w.diffuseRadiation * ppfdPerWatt, c);
    // A total of 100 with a diffuse of 103 is written as 100 and 100, with an excess of 3.
    if (line.diffusePpfd > line.totalPpfd) {
      ++c.diffuseAboveTotal;
      c.largestExcess = std::max(c.largestExcess, line.diffusePpfd - line.totalPpfd);
      line.diffusePpfd = line.totalPpfd;
    }
    const double direct = line.totalPpfd - line.diffusePpfd;
    // An hour without direct light has nothing to turn into diffuse, so an ordinary dark night is
    // not counted.
    if (direct > 0 &&
        modelSunElevationDegrees(site.latitude, site.solarTimeNoon, line.dayOfYear, line.hour) < kSunDownDegrees) {
      ++c.directWithSunDown;
      c.largestDirectWithSunDown = std::max(c.largestDirectWithSunDown, direct);
      line.diffusePpfd = line.totalPpfd;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace canopyimport
