#pragma once
// Reads the canopy model file: one leaf facet per line, in one of four
// layouts.

#include <string>
#include <vector>

#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

// One facet per usable line, in file order. Lines that do not
// hold the numbers of their layout, or whose vertices are too far apart for
// a finite area, are skipped with a warning. Throws
// RunFailure (status 2) when the file cannot be opened, or when a facet's
// optics would book negative absorption (Kr or Kt below 0, Kr + Kt above 1),
// or when layout 4 needs a KtList/KrList entry that the parameter file lacks.
// Parts of the file are read on `threads` threads, with the same facets,
// warnings and failures as one.
std::vector<Triangle> import_data(int modelType, const std::string& path, double leaf_t, double r,
                                  const InputParameters& parameters, Log& log, int threads = 1);
