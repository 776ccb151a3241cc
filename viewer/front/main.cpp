// canopyps-view: pictures, a PLY mesh, a web page and canopy totals from the tables that
// canopyps writes. See `canopyps-view --help`.

#include <iostream>
#include <string>
#include <vector>

#include "viewer/front/ViewerRun.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return viewer::runViewer(args, std::cout, std::cerr);
}
