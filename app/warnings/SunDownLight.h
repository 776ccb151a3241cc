#pragma once
// Weather light in hours when the model's sun is below the horizon. The
// model gives such a sun no direction, so the hour's direct light (total
// minus diffuse) reaches no facet: it is lost, booked as tracing_bound in
// the light budget and nowhere else. A weather file of another site or clock
// than the parameter file's latitude and solarTimeNoon does that, and so
// does one that puts an hour's light at the hour's end. canopyps-import
// weather writes such light as diffuse.

#include <vector>

#include "app/settings/CommandLine.h"
#include "climate/Climate.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

struct SunDownLight {
  std::vector<double> hours;               // clock hours with direct light and the sun down
  double lost = 0;                         // their direct PPFD, summed, umol m-2 s-1
  double incident = 0;                     // the total PPFD of every hour of the run, summed
  double worstHour = 0;                    // the hour that loses the most
  double worstDirect = 0, worstTotal = 0;  // its direct and total PPFD
};

// The run's hours whose direct light the model's sun cannot carry.
SunDownLight sunDownLight(const RunSettings& settings, const Climate& climate);

// With a weather file: one warning naming those hours, the worst of them
// and the share of the run's light lost.
void warnLightWithSunDown(const RunSettings& settings, const InputParameters& parameters, const Climate& climate,
                          Log& log);
