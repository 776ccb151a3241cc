#pragma once
// The long table of a run (--long, CSV, one row per facet and hour) read back
// for what the wide table does not hold: the absorbed light of every facet
// by kind (direct, diffuse, scattered) and face, the facet's position in the
// canopy, and its plant where the table names one (a `plant` column). The
// rows must be the wide table's facets and hours in its order, as the run
// writes them, so that the two tables describe one run.

#include <istream>
#include <string>
#include <vector>

#include "viewer/tables/FacetTable.h"

namespace viewer {

// The light one facet absorbed at one hour, umol s-1 over the whole facet,
// on its front face (the normal's side) and its back face.
struct LightByKind {
  double directFront = 0, directBack = 0;
  double diffuseFront = 0, diffuseBack = 0;
  double scatteredFront = 0, scatteredBack = 0;
};

struct FacetLight {
  std::vector<int> canopyNumbers;  // per table facet: its 1-based position in the canopy
  std::vector<int> plants;         // per table facet; empty when no plant is known
  std::vector<LightByKind> light;  // facet-major: facet f at hour index h is light[f * hours + h]
};

// Reads a long table from a stream; `name` is used in error messages. Throws
// ViewerError (bad input) "name:line: ..." for a malformed row or one that is
// not the wide table's next facet-hour (another leaf, area or hour).
FacetLight parseLongTable(std::istream& in, const std::string& name, const FacetTable& table);

// Opens and reads a long table file; throws ViewerError (bad input).
FacetLight readLongTable(const std::string& path, const FacetTable& table);

}  // namespace viewer
