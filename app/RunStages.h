#pragma once
// The stages of a facet run that the program and the benchmark share: the
// parameters, the climate, and the hourly tracing of the two ray lattices.

#include "app/CommandLine.h"
#include "app/InputParameters.h"
#include "climate/Climate.h"
#include "tracing/Grid.h"
#include "tracing/LightBudget.h"

// Loads the parameter file and sets DOY. Throws RunFailure (status 2) when
// the file cannot be opened or sets nothing.
InputParameters loadParameters(const RunSettings& settings);

// The hourly climate, from the weather file or computed. Throws RunFailure
// (status 2) when the weather file cannot serve every hour.
Climate fillClimate(const RunSettings& settings, const InputParameters& parameters);

// Traces the direct and the diffuse lattice of hour index i, printing the
// hour's console block unless silenced; books the incident flux on `budget`
// when given. Returns the number of lattice rays traced.
long traceHour(const Grid& grid, const RunSettings& settings, const Climate& climate, int i, HourBudget* budget);
