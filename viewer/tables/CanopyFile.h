#pragma once
// A canopy model file (the model's input, layouts 1 to 4) read as facets,
// so that the viewer can export a canopy before any run.

#include <istream>
#include <string>

#include "viewer/tables/FacetTable.h"

namespace viewer {

// One facet per line of blank- or tab-separated numbers; lines shorter than
// 4 characters are skipped, as the model skips them. The first facet line
// decides the layout: 16 numbers or more read the leaf columns (leaf number,
// leafL, pos, depth, Kt, Kr and NpArea as written: Kt and Kr in percent for
// layout 2, fractions for layout 4) on every line, fewer read the nine
// vertex coordinates only (leaf number 0). The table has no hours. Throws
// ViewerError (bad input) "name:line: ..." on a line that does not fit.
FacetTable parseCanopyFile(std::istream& in, const std::string& name);

// The facets of a result table (its first line starts with the column name
// x1) or of a canopy model file (anything else). Throws ViewerError (bad
// input).
FacetTable readFacetsOrCanopy(const std::string& path);

}  // namespace viewer
