#pragma once
// The lines of the model's weather file, made from the weather at the clock
// hours: PPFD from shortwave radiation, and the corrections that keep every
// line usable by the model, each counted so that the import can say what
// it changed. The model reads column 6 as total and column 7 as diffuse
// PPFD on a horizontal plane and traces total - diffuse as direct light
// along its own computed sun.

#include <vector>

#include "import/weatherlines/WeatherHours.h"

namespace canopyimport {

// One line: year, day of year, clock hour, air temperature (C), relative
// humidity (percent, as the model's example files and its RH key use it),
// total and diffuse PPFD (µmol m-2 s-1).
struct ModelWeatherLine {
  int year = 0;
  int dayOfYear = 0;
  int hour = 0;
  double airTemperature = 0;
  double relativeHumidity = 0;
  double totalPpfd = 0;
  double diffusePpfd = 0;
};

// What was changed, and by how much at most (µmol m-2 s-1).
struct PpfdCorrections {
  int negative = 0;  // hours with a radiation below 0 (a sensor's night offset), written as 0
  double mostNegative = 0;
  int diffuseAboveTotal = 0;  // hours whose diffuse exceeded the total, written equal to it
  double largestExcess = 0;
  int directWithSunDown = 0;  // hours with direct light while the model's sun is down, written as diffuse
  double largestDirectWithSunDown = 0;
};

// The site as the model will see it, for the sun-down correction.
struct ModelSite {
  double latitude = 0;        // degrees north
  double solarTimeNoon = 12;  // clock hour, as written into the parameter file
};

// The lines for `hours`. Radiation is multiplied by `ppfdPerWatt`
// (µmol s-1 W-1; 1 when the records are PPFD already). Then, in this order:
// values below 0 become 0; a diffuse above the total becomes the total; and
// in an hour when the model's sun is at or below the horizon the direct part
// becomes diffuse (the model would send it nowhere and lose it), the total
// kept.
std::vector<ModelWeatherLine> modelWeatherLines(const std::vector<HourWeather>& hours, double ppfdPerWatt,
                                                const ModelSite& site, PpfdCorrections& corrections);

}  // namespace canopyimport
