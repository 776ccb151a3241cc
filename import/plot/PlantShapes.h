#pragma once
// The plants a plot is made of, each read once: a canopy file (with the
// plant file beside it, if any) or a mesh file as `mesh` reads it, moved so
// that its foot stands at x = y = 0.

#include <ostream>
#include <string>
#include <vector>

#include "import/canopy/CanopyFacet.h"
#include "import/plot/PlotOptions.h"

namespace canopyimport {

struct PlantShape {
  std::string path;
  std::vector<CanopyFacet> facets;  // the foot at x = y = 0; plants numbered 1 to `plants`
  int plants = 1;                   // the plants the file holds (usually one)
  double leafArea = 0;              // cm2, of the facets with a leaf number above 0
};

// True when the file's first line is a facet line of a canopy file (16
// numbers), false for anything else, which is then read as a mesh.
bool isCanopyFile(const std::string& path);

// Every plant of the options, in the order given. Throws ImportError when a
// file cannot be read or holds no facet.
std::vector<PlantShape> readPlantShapes(const PlotOptions& o, std::ostream& err);

}  // namespace canopyimport
