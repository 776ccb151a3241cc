#pragma once
// The plants of an imported canopy as the summary gives them: each plant's
// leaf facets and leaf area, which canopyps --plants gives back for the
// plant file written beside the canopy.

#include <ostream>
#include <vector>

#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

// The plant numbers of the facets, in facet order: the plant file's lines.
std::vector<int> plantsOf(const std::vector<CanopyFacet>& facets);

// "plants: 2" and one line per plant, "plant 1: 12 leaf facets, 34.5 cm2 of
// leaf" (areas as the summary writes them).
void printPlants(const std::vector<CanopyFacet>& facets, std::ostream& out);

}  // namespace canopyimport
