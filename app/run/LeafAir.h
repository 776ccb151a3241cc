#pragma once
// The air temperature the leaf model takes hour by hour: the climate's (the
// weather file's column, or the computed day's course) or the parameter
// file's Tair at every hour, as leafTakesHourlyAir chooses; and the note a
// run with the computed course gives, since its humidity stays the
// parameter file's.

#include <vector>

#include "app/settings/CommandLine.h"
#include "climate/Climate.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

// The climate's hourly air temperatures for the leaf model, when the run
// takes them (RunPlan's hourlyAir). With the computed course in the leaf
// model, a note of its range over the run's hours, and that the parameter
// file's RH is held at every hour (the computed climate has no humidity of
// its own), so that the air's vapour pressure deficit grows with its
// temperature.
const std::vector<double>& leafModelAir(const RunSettings& settings, const InputParameters& parameters,
                                         const Climate& climate, Log& log);
