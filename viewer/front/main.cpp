// canopyps-view: pictures, a PLY mesh, a web page and canopy totals from the tables that
// canopyps writes. See `canopyps-view --help`.

#include <iostream>
#include <string>
#include <vector>

#include "formats/outputs/TemporaryFiles.h"
#include "viewer/front/ViewerRun.h"
#include "viewer/tables/ViewerError.h"

int main(int argc, char** argv) {
  TemporaryFiles::removeOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = viewer::runViewer(args, std::cout, std::cerr);
  // The totals and the usage it prints are its result: lost, it failed.
  std::cout.flush();
  if (status == 0 && !std::cout) {
    std::cerr << "canopyps-view: could not write to standard output (a full disk, or a closed output?)\n";
    return viewer::kExitBadInput;
  }
  return status;
}
