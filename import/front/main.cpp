// canopyps-import: plant meshes and weather records as canopyps's input
// files. See `canopyps-import --help`.

#include <iostream>
#include <string>
#include <vector>

#include "import/front/ImportProgram.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = canopyimport::runImportProgram(args, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
