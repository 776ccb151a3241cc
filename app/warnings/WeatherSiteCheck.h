#pragma once
// The weather's site against the parameter file's. canopyps-import weather
// writes beside its weather file the latitude and solar noon that put the
// model's sun where the weather's light is (formats/WeatherSiteFile.h); a
// parameter file of another site puts the sun elsewhere, and the weather's
// light meets the canopy from the wrong direction or, at dawn and dusk, is
// lost. A weather file without a site file beside it is not checked here.

#include "app/settings/CommandLine.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

// Further apart than these, the parameter file's sun is more than half a
// degree from the weather's: latitude in degrees, solar noon in hours
// (3 min, 0.75 degrees of hour angle; the importer prints it to 0.001 h).
inline constexpr double kSiteLatitudeTolerance = 0.5;
inline constexpr double kSiteNoonTolerance = 0.05;

// With a weather file (position 23 is 1) that has a site file beside it:
// a warning for latitude and one for solarTimeNoon when the parameter file
// disagrees with it, and one when the site file cannot be read.
void warnWeatherSite(const RunSettings& settings, const InputParameters& parameters, Log& log);
