#pragma once
// Reads the canopy model file: one leaf facet per line, in one of four
// layouts, into facets that the grid owns.

#include <string>

#include "app/InputParameters.h"
#include "tracing/Grid.h"

// Adds one facet per usable line to the grid, in file order. Lines that do not
// hold the numbers of their layout, or whose vertices are too far apart for
// a finite area, are skipped with a warning. Throws
// RunFailure (status 2) when the file cannot be opened, or when a facet's
// optics would book negative absorption (Kr or Kt below 0, Kr + Kt above 1),
// or when layout 4 needs a KtList/KrList entry that the parameter file lacks.
void import_data(int modelType, const std::string& path, Grid& grid, double leaf_t, double r, double startHour,
                 double endHour, double intervalHour, const InputParameters& parameters);
