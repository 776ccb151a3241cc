/*
 * Computes the sun's position in time from the day of the year: a fractional year angle feeds two
 * Fourier series, and solar noon and half the day length follow from them.
 */
#include "import/weatherlines/SolarNoon.h"

#include <cmath>

namespace canopyimport {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

// The NOAA fractional year, radians: 0 at 0:00 of 1 January.
double fractionalYear(int dayOfYear, double hour, int daysInYear) {
  return 2 * kPi / daysInYear * (dayOfYear - 1 + (hour - 12) / 24);
}

}  // namespace

double equationOfTimeMinutes(int dayOfYear, double hour, int daysInYear) {
  const double g = fractionalYear(dayOfYear, hour, daysInYear);
  // The factor 229.18 is 1440 / (2 pi), which turns radians into minutes of time.
  return 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) - 0.014615 * std::cos(2 * g) -
                   0.040849 * std::sin(2 * g));
}

double solarDeclinationDegrees(int dayOfYear, double hour, int daysInYear) {
  const double g = fractionalYear(dayOfYear, hour, daysInYear);
  const double radians = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                         0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
  return radians / kDegree;
}

double solarNoonClockHour(double longitude, double timezone, int dayOfYear, int daysInYear) {
  // The sun takes an hour for 15 degrees. At longitude 10 in zone 1, noon falls at 12.33, and an
  // equation of time of +16 minutes brings it to 12.07.
  return 12 - (longitude - 15 * timezone) / 15 - equationOfTimeMinutes(dayOfYear, 12, daysInYear) / 60;
}

double halfDayHours(double latitude, double declinationDegrees) {
  // The hour angle at which the elevation is 0: cos w = -tan(latitude) tan(declination).
  const double c = -std::tan(latitude * kDegree) * std::tan(declinationDegrees * kDegree);
  // acos is defined only from -1 to 1. Latitude 70 with declination 23 gives about -1.17, a day
  // without sunset.
  if (c >= 1) return 0;
  if (c <= -1) return 12;
  return std::acos(c) / kDegree / 15;
}

}  // namespace canopyimport
