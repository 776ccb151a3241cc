#include "climate/Climate.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "inputs/ParameterRanges.h"
#include "shared/Constants.h"
#include "shared/Log.h"

SunPosition sunPosition(double latitude, double solarTimeNoon, int d, double hour, Log& log) {
  // Degrees become radians by dividing by 180 and then multiplying by pi.
  // d + 10 in double: the same value as the int sum wherever that exists,
  // and defined for every day number the command line can give.
  double derta = -23.45 * std::cos(TWO_PI * (d + 10.0) / 365) / 180 * PI;  // declination
  double phi = latitude / 180 * PI;
  double h = 15 * (hour - solarTimeNoon) / 180 * PI;  // hour angle, negative before solar noon
  double beta = std::asin(std::cos(h) * std::cos(derta) * std::cos(phi) + std::sin(phi) * std::sin(derta));
  std::ostream& progress = log.progress();
  progress << "thetas: " << beta << std::endl;
  progress << "derta: " << derta << std::endl;
  progress << "Phi: " << phi << std::endl;
  progress << "h: " << h << std::endl;

  // Azimuth from the south. float on purpose: at solar noon c is -1 or 1 in
  // exact arithmetic, and the rounded numerator moves it off that value, so the
  // noon azimuth is in general not exactly 0 (0.000319 at 40 N on day 172);
  // a c pushed to 1 or beyond is held at 1 and gives exactly pi.
  float numerator =
      static_cast<float>(std::sin(derta) * std::cos(phi) - std::sin(phi) * (std::cos(h) * std::cos(derta)));
  double c = numerator / std::cos(beta);
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  double A = PI - std::acos(c);
  progress << "phys: " << A << std::endl;
  // In the afternoon the sun stands west of the meridian.
  if (h > 0) A = -A;

  SunPosition sun;
  sun.elevation = beta;
  sun.azimuth = A;
  // +x north, +y west: a morning sun in the east sends its light towards +y.
  if (beta >= 0) {
    sun.direction = Vector3D(std::cos(beta) * std::cos(A), std::cos(beta) * std::sin(A), -std::sin(beta));
  }
  return sun;
}

void Climate::climate_calculation(double latitude, double solarTimeNoon, double AtmosphericTransmittance, int d,
                                  const std::vector<double>& hours, Log& log, const InputParameters& parameters) {
  for (const double t : hours) {
    SunPosition sun = sunPosition(latitude, solarTimeNoon, d, t, log);
    sunDirection.push_back(sun.direction);

    if (sun.elevation >= 0) {
      double sinBeta = std::sin(sun.elevation);
      // The beam crosses 1 / sin(beta) atmospheres; half of what the
      // atmosphere takes out of it reaches the ground as diffuse light.
      double transmitted = std::pow(AtmosphericTransmittance, 1 / sinBeta);
      double direct = kSOLAR_constant * transmitted * sinBeta;            // umol m-2 s-1
      double diffuse = kSOLAR_constant / 2 * (1 - transmitted) * sinBeta;  // umol m-2 s-1
      log.progress() << direct << std::endl;
      log.progress() << diffuse << std::endl;
      // Progress markers around the storing of the two values, printed in any
      // case; "ppfd before" is this program's own wording for the first one.
      log.diagnostic() << "ppfd before" << std::endl;
      directPPFD.push_back(direct);
      diffusePPFD.push_back(diffuse);
      log.diagnostic() << "ppfd after" << std::endl;
    } else {
      log.progress() << "0" << std::endl;
      log.progress() << "0" << std::endl;
      directPPFD.push_back(0);
      diffusePPFD.push_back(0);
    }

    log.diagnostic() << "RH:" << std::endl;
    relativeHumidity.push_back(0.7);

    // Annual sine for the day's mean and amplitude, daily sine peaking at hour
    // 14 and lowest at hour 2. Degrees C.
    double y = std::sin(TWO_PI * (d - parameters.DayStart) / 365);
    double dailyMean = parameters.AnnuMeanTemperature + parameters.AmpAnnuTemperature * y;
    double dailyAmplitude =
        parameters.MeanAmpDailyTemp + (parameters.MaxAmpDailyTemp - parameters.MeanAmpDailyTemp) * y;
    double T = dailyMean + dailyAmplitude * std::sin(TWO_PI * (t - (14 - 6)) / 24);
    log.diagnostic() << "Tair: " << T << std::endl;
    airTemperature.push_back(T);
  }
}

namespace {

// Lines reported one by one before only the total is given.
constexpr long kMaxLineWarnings = 10;

// The values of a weather line that the climate keeps.
struct WeatherLine {
  double airTemperature = 0;    // degrees C
  double relativeHumidity = 0;  // stored as written
  double totalPPFD = 0;         // umol m-2 s-1, horizontal
  double diffusePPFD = 0;       // umol m-2 s-1, horizontal
};

// Reads the first seven numbers of a line; anything after them is ignored.
// False when one is missing, is not a number, or is not finite.
bool readSevenNumbers(const std::string& line, double values[7]) {
  std::istringstream in(line);
  for (int k = 0; k < 7; ++k) {
    if (!(in >> values[k]) || !std::isfinite(values[k])) return false;
  }
  return true;
}

// What of a weather line that serves an hour lies outside the physical
// ranges of inputs/ParameterRanges.h; empty when nothing does. A diffuse
// PPFD above the total would leave the hour a negative direct beam.
std::string weatherLineOutside(const double v[7]) {
  std::string outside = valueOutside(weatherAirTemperatureRange(), "the air temperature (column 4)", v[3]);
  if (outside.empty()) outside = valueOutside(weatherPpfdRange(), "the total PPFD (column 6)", v[5]);
  if (outside.empty()) outside = valueOutside(weatherPpfdRange(), "the diffuse PPFD (column 7)", v[6]);
  if (outside.empty() && v[6] > v[5]) {
    std::ostringstream text;
    text << "the diffuse PPFD (column 7) is " << v[6] << ", above the total PPFD (column 6) " << v[5]
         << ": the direct light, their difference, would be negative";
    outside = text.str();
  }
  return outside;
}

// "13, 14": hours in the stream's default format.
std::string hourList(const std::vector<double>& hours) {
  std::ostringstream out;
  for (std::size_t k = 0; k < hours.size(); ++k) out << (k ? ", " : "") << hours[k];
  return out.str();
}

// Finds for every searched hour the lines of day d whose hour lies within 0.5
// of it, keeping the first. Prints "diffuse1 light: " for every match as the
// lines are read. Fails when the file cannot be read or an hour is matched
// by no line or by several.
bool readWeatherDay(const std::string& file, int d, const std::vector<double>& hours,
                    std::vector<WeatherLine>& byHour, Log& log, std::string& error) {
  // Messages start with the path; an empty one is shown as ''.
  const std::string shown = file.empty() ? std::string("''") : file;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = shown + ": is a directory, not a weather data file";
    return false;
  }
  errno = 0;
  std::ifstream in(file);
  if (!in) {
    error = shown + ": cannot open the weather data file";
    if (errno != 0) error += std::string(": ") + std::strerror(errno);
    return false;
  }

  byHour.assign(hours.size(), WeatherLine());
  std::vector<int> matches(hours.size(), 0);
  std::string line;
  long lineNumber = 0, skipped = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.size() < 4) continue;
    // Columns: any number, day of year, clock hour, air temperature (degrees C),
    // relative humidity, total and diffuse PPFD (umol m-2 s-1).
    double v[7];
    if (!readSevenNumbers(line, v)) {
      if (++skipped <= kMaxLineWarnings) {
        log.warn(file + ":" + std::to_string(lineNumber), "expected 7 numbers, line skipped");
      }
      continue;
    }
    // The day is compared exactly, as a number.
    if (v[1] != d) continue;
    const bool serves = std::any_of(hours.begin(), hours.end(), [&](double h) { return std::fabs(v[2] - h) <= 0.5; });
    if (serves) {
      const std::string outside = weatherLineOutside(v);
      if (!outside.empty()) {
        error = file + ":" + std::to_string(lineNumber) + ": " + outside;
        return false;
      }
    }
    for (std::size_t k = 0; k < hours.size(); ++k) {
      if (std::fabs(v[2] - hours[k]) > 0.5) continue;
      // A line half-way between two hours serves both.
      if (matches[k]++ == 0) byHour[k] = WeatherLine{v[3], v[4], v[5], v[6]};
      log.diagnostic() << "diffuse1 light: " << v[6] << std::endl;
    }
  }
  if (skipped > kMaxLineWarnings) {
    log.warn(file, skipped, " lines skipped (not 7 numbers)");
  }
  if (in.bad()) {
    error = file + ": read error after line " + std::to_string(lineNumber);
    return false;
  }

  std::vector<double> missing, repeated;
  for (std::size_t k = 0; k < hours.size(); ++k) {
    if (matches[k] == 0) missing.push_back(hours[k]);
    if (matches[k] > 1) repeated.push_back(hours[k]);
  }
  if (missing.empty() && repeated.empty()) return true;

  std::string day = std::to_string(d);
  error = file + ": ";
  if (!missing.empty()) error += "no line for day " + day + " at hours " + hourList(missing);
  if (!missing.empty() && !repeated.empty()) error += "; ";
  if (!repeated.empty()) error += "hours " + hourList(repeated) + " matched by more than one line of day " + day;
  return false;
}

}  // namespace

bool Climate::climate_search_fromFile(const std::string& weatherFile, double latitude, double solarTimeNoon, int d,
                                      const std::vector<double>& hours, Log& log, std::string& error) {
  std::vector<WeatherLine> byHour;
  bool ok = readWeatherDay(weatherFile, d, hours, byHour, log, error);
  if (ok) {
    for (const WeatherLine& w : byHour) {
      airTemperature.push_back(w.airTemperature);
      relativeHumidity.push_back(w.relativeHumidity);
      directPPFD.push_back(w.totalPPFD - w.diffusePPFD);
      diffusePPFD.push_back(w.diffusePPFD);
    }
  }

  // The sun is computed from the site in any case, even when the file failed.
  for (double t : hours) sunDirection.push_back(sunPosition(latitude, solarTimeNoon, d, t, log).direction);
  return ok;
}
