#pragma once
// What `canopyps-import plot` tells the user: the stand it set out, and
// every plant with its place, its turn and its leaf area as the canopy
// written holds it.

#include <ostream>
#include <vector>

#include "import/canopy/CanopyFacet.h"
#include "import/plot/PlantShapes.h"
#include "import/plot/PlotLayout.h"
#include "import/plot/PlotOptions.h"

namespace canopyimport {

// The rows, the spacings, the density and the draws, in a few lines.
void printStand(const PlotOptions& o, std::ostream& out);

// One line per plant of the canopy (`placed[k]` gave plants firstPlant[k]
// on): its file, place, turn and leaf area; then the leaf area in all.
void printPlotPlants(const std::vector<PlacedPlant>& placed, const std::vector<int>& firstPlant,
                     const std::vector<PlantShape>& shapes, const std::vector<CanopyFacet>& facets, std::ostream& out);

}  // namespace canopyimport
