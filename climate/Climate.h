#pragma once
// The hourly climate of the simulated day: sun direction, direct and diffuse
// PPFD, air temperature and humidity, one entry per hour index.

#include <string>
#include <vector>

#include "app/InputParameters.h"
#include "geometry/Vector3D.h"

class Climate {
 public:
  std::vector<Vector3D> sunDirection;  // unit direction of travel of sunlight; (0, 0, 0) at night
  std::vector<double> directPPFD;      // umol m-2 s-1 on a horizontal plane
  std::vector<double> diffusePPFD;     // umol m-2 s-1 on a horizontal plane
  std::vector<double> airTemperature;  // degrees C
  std::vector<double> relativeHumidity;

  Climate() = default;
  virtual ~Climate() = default;

  // Computes every hour from the site and the temperature statistics.
  void climate_calculation(double latitude, double solarTimeNoon, double AtmosphericTransmittance, int d,
                           double startHour, double endHour, double intervalHour, int silence,
                           InputParameters parameters);

  // Reads the day's hours from a weather data file and computes the sun
  // directions. Returns false, with a one-line message naming the file in
  // `error`, when the file cannot be opened or some hour of the run is
  // matched by no line or by more than one.
  bool climate_search_fromFile(const std::string& weatherFile, double latitude, double solarTimeNoon, int d,
                               double startHour, double endHour, double intervalHour, int silence,
                               std::string& error);
};
