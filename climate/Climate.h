#pragma once
// The hourly climate of the simulated day: sun direction, direct and diffuse
// PPFD, air temperature and humidity, one entry per hour index.

#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "geometry/Vector3D.h"
#include "shared/Log.h"

// Where the sun stands in one hour, as both climate fillers need it.
struct SunPosition {
  double elevation = 0;  // beta, radians above the horizon; negative at night
  double azimuth = 0;    // A, radians: 0 due south, pi due north, negative in the afternoon
  Vector3D direction;    // unit direction of travel of sunlight; (0, 0, 0) at night
};

// The sun at clock hour `hour` of day `d` (from 1) at `latitude` (degrees,
// north positive), with solar noon at clock hour `solarTimeNoon`. Logs the
// "thetas: ", "derta: ", "Phi: ", "h: " and "phys: " lines as progress.
SunPosition sunPosition(double latitude, double solarTimeNoon, int d, double hour, Log& log);

class Climate {
 public:
  std::vector<Vector3D> sunDirection;  // unit direction of travel of sunlight; (0, 0, 0) at night
  std::vector<double> directPPFD;      // umol m-2 s-1 on a horizontal plane
  std::vector<double> diffusePPFD;     // umol m-2 s-1 on a horizontal plane
  std::vector<double> airTemperature;  // degrees C
  std::vector<double> relativeHumidity;

  // Computes every hour of `hours` (the run's, shared/HourRange.h's
  // runHours) from the site and the temperature statistics and appends it
  // to the five sequences.
  void climate_calculation(double latitude, double solarTimeNoon, double AtmosphericTransmittance, int d,
                           const std::vector<double>& hours, Log& log, const InputParameters& parameters);

  // Reads the day's hours from a weather data file and computes the sun
  // directions. Returns false, with a one-line message naming the file in
  // `error`, when the file cannot be opened or some hour of the run is
  // matched by no line or by more than one; the sun directions are appended
  // in every case, the four weather sequences only on success.
  bool climate_search_fromFile(const std::string& weatherFile, double latitude, double solarTimeNoon, int d,
                               const std::vector<double>& hours, Log& log, std::string& error);
};
