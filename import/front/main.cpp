// canopyps-import: plant meshes and weather records as canopyps's input
// files. See `canopyps-import --help`.

#include <iostream>
#include <string>
#include <vector>

#include "formats/outputs/TemporaryFiles.h"
#include "import/common/ImportError.h"
#include "import/front/ImportProgram.h"

int main(int argc, char** argv) {
  TemporaryFiles::removeOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = canopyimport::runImportProgram(args, std::cout, std::cerr);
  // The printed lines are part of the result (the latitude and solar noon
  // for the parameter file, the box): losing them is no success.
  std::cout.flush();
  if (status == 0 && !std::cout) {
    std::cerr << "canopyps-import: could not write to standard output (a full disk, or a closed output?)\n";
    return canopyimport::kExitBadInput;
  }
  return status;
}
