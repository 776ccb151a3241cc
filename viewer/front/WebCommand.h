#pragma once
// canopyps-view web: a run's facet table, its record (the box, the sun) and
// its long table (the light by kind) made into one web page.

#include <ostream>
#include <string>

#include "viewer/front/ViewerOptions.h"
#include "viewer/tables/LongTableFile.h"

namespace viewer {

// Writes the page the options ask for. The light by kind comes from
// `light` when given (a program that holds the run), else from --long, else
// the page goes without it. Throws ViewerError.
void runWeb(const ViewerOptions& o, const FacetLight* light, std::ostream& err);

// For a program that embeds the viewer and holds the run's light itself
// (the Python module): the page of the table at `table`, written to `out`.
// Returns the exit status as canopyps-view gives it; the reason of a
// failure, and the name of the written file, go to `err`.
int writeWebPage(const std::string& table, const std::string& out, const FacetLight* light, std::ostream& err);

}  // namespace viewer
