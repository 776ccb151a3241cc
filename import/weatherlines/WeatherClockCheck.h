#pragma once
// Whether the data's clock agrees with the model's sun, judged from the
// light alone. A wrong time zone, a longitude of the wrong sign or a wrong
// --stamp shift the whole day's light against the sun. Clouds move the
// light's centre too, but only by taking light away unevenly, which leaves
// the day lopsided, and they never bring light while the sun is down. So:
// - light while the model's sun is below the horizon throughout the hours
//   a clock hour's value is made of is a wrong clock, whatever the sky;
// - a day whose light is its own mirror image about its centre (a clear day,
//   or one clouded evenly) tells the clock by that centre;
// - lopsided days alone cannot tell it, unless their light is centred anyway.

#include <vector>

#include "import/weatherlines/WeatherModelLines.h"

namespace canopyimport {

// The light's centre further from solar noon than this (hours) is more than
// a clear day's sampling does: a clock or stamp mistake shifts it by 0.5 h
// or more.
inline constexpr double kLightCentreTolerance = 0.75;
// A day is lopsided when its light and its mirror image about its centre
// differ by more than this share of its light. Clear days sampled hourly
// stay below 0.025 (the hours fall unevenly about a centre between them);
// clouds that move the centre by 0.75 h leave 0.07 or more.
inline constexpr double kLopsided = 0.05;
// Light below this (µmol m-2 s-1, about 10 W m-2 of shortwave), or below
// this share of the day's brightest hour, is twilight or a sensor's offset,
// not sun: twilight is brightest in the short nights of high latitudes'
// summer, where the sun stays just below the horizon.
inline constexpr double kTwilightPpfd = 20;
inline constexpr double kTwilightShare = 0.02;

enum class ClockVerdict { Agrees, Disagrees, CannotTell };

struct ClockCheck {
  ClockVerdict verdict = ClockVerdict::Agrees;
  // The mean light centre (clock hour) of the days judged: those that are
  // not lopsided, or every day with light when all are; NaN without light.
  double centre = 0;
  int judgedDays = 0, litDays = 0;
  bool centred = true;  // the centre within kLightCentreTolerance of solarTimeNoon
  // With all days lopsided, the least lopsided one; 0 when some day is not.
  double leastLopsided = 0;
  int leastLopsidedDay = 0;
  // Clock hours with more light than twilight while the model's sun is down
  // from the hour before them to the hour after; the brightest of them.
  int darkHoursLit = 0;
  int darkDay = 0, darkHour = 0;
  double darkPpfd = 0;
};

// The PPFD-weighted mean clock hour of `ppfd`, one value per clock hour 0
// to 23 of a day, and how lopsided it is about it: the sum over the hours of
// |light - its mirror image about the centre| (the mirror interpolated
// between the hours, 0 beyond the day) over twice the day's light, from 0
// (symmetric) to 1. The day must have light.
double dayLightCentre(const std::vector<double>& ppfd);
double dayLopsidedness(const std::vector<double>& ppfd, double centre);

// The check for `lines` (whole days, hours 0 to 23 in order) against the
// model's sun with `site`.
ClockCheck checkClock(const std::vector<ModelWeatherLine>& lines, const ModelSite& site);

}  // namespace canopyimport
