#pragma once
// The plants of a run's canopy: the plant file (formats/PlantFile.h) named
// on the command line or in the run file, or else the one beside the canopy
// file when it is there. A canopy without one is one plant.

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"

// The plant numbers of a canopy's facet lines, and the file they came from.
struct PlantNumbers {
  std::string path;
  std::vector<int> byLine;  // entry k: the plant of the canopy's facet line k (0-based)
};

// The plant file the run reads: the one the settings name, else the one
// beside the canopy file when it exists; empty when there is none.
std::string plantFileOf(const RunSettings& settings);

// Reads the plant file at `path`. Throws RunFailure (status 2) when it
// cannot be opened or read, naming the file and line.
PlantNumbers readPlantNumbers(const std::string& path);
