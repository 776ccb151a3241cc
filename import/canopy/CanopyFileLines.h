#pragma once
// The facets as the lines of a canopy model file of layout 2 or 4, which
// formats/CanopyFileWriter.h writes as the model's reader expects them; and
// for layout 4 the parameter file's KtList and KrList lines, which give leaf
// numbers 1 to 20 the optics of their facets.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/CanopyLine.h"
#include "import/canopy/CanopyFacet.h"

namespace canopyimport {

// One line per facet, in order: its corners, leaf columns and optics.
std::vector<formats::CanopyLine> canopyLinesOf(const std::vector<CanopyFacet>& facets);

// For layout 4: the KtList and KrList lines (entry k is leaf number k; leaf
// numbers not in the canopy get the default optics). Empty when no leaf
// number lies in 1..20. `mixed` counts the leaf numbers whose facets do not
// all share one optics: the lists give each leaf number one value, its first
// facet's.
std::string parameterListLines(const std::vector<CanopyFacet>& facets, std::size_t& mixed);

// For any layout, when the optics table gave the near-infrared: the
// parameter file's NirKtList and NirKrList lines (entry k is leaf number k
// from 0 up to the highest, its first facet's; numbers without a facet or
// without the near-infrared's row get a green leaf's),
// which the model's near-infrared band reads by leaf number. Empty
// otherwise.
std::string nirListLines(const std::vector<CanopyFacet>& facets);

// The near-infrared optics file (formats/NirOpticsFile.h) of the facets, in
// their order: each facet's own, a green leaf's where its row gave none.
std::string nirOpticsText(const std::vector<CanopyFacet>& facets);

}  // namespace canopyimport
