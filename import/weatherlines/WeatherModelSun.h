#pragma once

namespace canopyimport {
// The model's own sun (climate/Climate.cpp, sunPosition), restated here
// because the import may not include the model's folders: the import uses
// it to find the hours in which the model will see the sun below the
// horizon, and to say how far the model's sun is from the real one. The
// tests check that the two agree.

// The model's declination, degrees: -23.45 cos(2 pi (day + 10) / 365).
double modelDeclinationDegrees(int day);

// The model's sun elevation, degrees above the horizon, at clock hour
// `hour` of day `day`, with `latitude` (degrees north) and `solarTimeNoon`
// (clock hour) from the parameter file: hour angle 15 (hour - solarTimeNoon)
// degrees.
double modelSunElevationDegrees(double latitude, double solarTimeNoon, int day, double hour);

}  // namespace canopyimport
