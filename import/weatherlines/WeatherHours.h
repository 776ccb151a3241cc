#pragma once
// The weather at the clock hours the model's weather file has one line for:
// 0:00, 1:00, ... 23:00 of each day written. Lines are never written at
// half hours: the model takes for each simulated hour the line within 0.5 h
// of it, and a line half-way would serve two hours, or two lines one hour.
//
// An hour's radiation, placed by the reader at the middle of its interval,
// becomes the value at clock hour H by the straight line between the
// intervals around H: with hourly intervals the mean of the hour before H
// and the hour after it (for EPW, the records of hours H and H + 1). That
// is the best estimate of the radiation at the instant H, when the model
// places its sun, and it keeps the day's total. Temperature and humidity
// are taken at H.

#include <vector>

#include "import/weatherfiles/WeatherRecords.h"

namespace canopyimport {

struct HourWeather {
  WeatherDay day;
  int hour = 0;                 // clock hour, 0 to 23
  double globalRadiation = 0;   // W m-2 (µmol m-2 s-1 when the records are PPFD), horizontal
  double diffuseRadiation = 0;  // the same unit
  double airTemperature = 0;    // degrees C
  double relativeHumidity = 0;  // percent
};

// Every clock hour of `days`, in order. Throws an ImportError (exit 2)
// naming the file (and line) when a value is missing or implausible, or
// the records do not reach an hour.
std::vector<HourWeather> weatherAtClockHours(const WeatherRecords& records, const std::vector<WeatherDay>& days);

}  // namespace canopyimport
