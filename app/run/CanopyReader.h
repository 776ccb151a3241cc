#pragma once
// Reads the canopy model file: one leaf facet per line, in one of four
// layouts.

#include <string>
#include <vector>

#include "app/run/PlantReader.h"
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
// With `plants`, each facet takes the plant of its facet line (skipped lines
// keep theirs, so the rest do not shift); a plant file that does not give
// one plant per facet line fails the run (status 2). Without, every facet
// is of plant 1.
std::vector<Triangle> import_data(int modelType, const std::string& path, double leaf_t, double r,
                                  const InputParameters& parameters, Log& log, int threads = 1,
                                  const PlantNumbers* plants = nullptr);
