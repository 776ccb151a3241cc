#pragma once
// Writes the facets as a canopy model file of layout 2 or 4, the text the
// model's canopy reader expects: 16 numbers a line, blank-separated, no
// header.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

// One line per facet: x1 y1 z1 x2 y2 z2 x3 y3 z3 (cm), leaf number, leafL,
// pos, depth, Kt, Kr, NpArea. Layout 2 takes Kt and Kr in percent, layout 4
// as fractions (for leaf numbers 1 to 20 the model takes them from KtList
// and KrList instead; see kListLines).
void writeCanopyFile(std::ostream& out, const std::vector<CanopyFacet>& facets, int layout);

// For layout 4: the KtList and KrList lines of the parameter file that give
// leaf numbers 1 to 20 the optics of the facets (entry k is leaf number k;
// entry 0 is never read and written 0; leaf numbers not in the canopy get the
// default optics). Empty when no leaf number lies in 1..20. `mixed` counts
// the leaf numbers whose facets do not all share one optics: the lists give
// each leaf number one value, its first facet's.
std::string parameterListLines(const std::vector<CanopyFacet>& facets, std::size_t& mixed);

}  // namespace canopyimport
