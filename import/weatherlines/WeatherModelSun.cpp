/*
 * Computes the sun's elevation from the hour angle, latitude and declination, in radians inside
 * and degrees outside.
 */
#include "import/weatherlines/WeatherModelSun.h"

#include <cmath>

namespace canopyimport {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;

}  // namespace

// Day 355 makes the angle a full turn, which gives the lowest value, -23.45.
double modelDeclinationDegrees(int day) { return -23.45 * std::cos(2 * kPi * (day + 10.0) / 365); }

double modelSunElevationDegrees(double latitude, double solarTimeNoon, int day, double hour) {
  const double declination = modelDeclinationDegrees(day) * kDegree;
  const double phi = latitude * kDegree;
  const double h = 15 * (hour - solarTimeNoon) * kDegree;
  // At solar noon h is 0 and the sum equals cos(phi - declination).
  const double sinBeta = std::cos(h) * std::cos(declination) * std::cos(phi) + std::sin(phi) * std::sin(declination);
  return std::asin(sinBeta) / kDegree;
}

}  // namespace canopyimport
