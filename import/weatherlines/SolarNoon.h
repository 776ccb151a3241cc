#pragma once

namespace canopyimport {
// Where the sun really is, for the two site values the model's parameter
// file needs (solarTimeNoon, with latitude) and for judging the model's own
// simpler sun. The formulas are the NOAA solar calculator's, after Spencer
// (1971): the equation of time to about 30 s and the declination to about
// 0.05 degrees, from the fractional year.

// Equation of time, minutes: apparent minus mean solar time (about -14 in
// mid-February, +16 early in November), at clock hour `hour` of day
// `dayOfYear` of a year of `daysInYear` days (365 or 366).
double equationOfTimeMinutes(int dayOfYear, double hour, int daysInYear);

// Solar declination, degrees north, at the same moment.
double solarDeclinationDegrees(int dayOfYear, double hour, int daysInYear);

// Clock hour of solar noon on a clock `timezone` hours ahead of UTC at
// `longitude` degrees (east positive):
//   12 - (longitude - 15 timezone) / 15 - EoT / 60,
// EoT in minutes at 12:00 of the day. East of the zone's meridian the sun
// culminates before 12.
double solarNoonClockHour(double longitude, double timezone, int dayOfYear, int daysInYear);

// Half the length of the day, hours: sunrise is solar noon minus this,
// sunset solar noon plus this, for the sun's centre on a flat horizon
// without refraction (as the model counts it). 0 in polar night, 12 in
// polar day.
double halfDayHours(double latitude, double declinationDegrees);

}  // namespace canopyimport
