#pragma once
// The whole web page of a run's table: one self-contained HTML file that
// opens from disk in a current browser with no server and no network, the
// canopy in 3D to turn hour by hour (the page's own code is under page/).

#include <string>

#include "viewer/web/PageData.h"

namespace viewer {

// Throws ViewerError (bad input, status 2) when this viewer was built
// without the page (havePageShell).
std::string webPageHtml(const WebPageInput& input);

}  // namespace viewer
