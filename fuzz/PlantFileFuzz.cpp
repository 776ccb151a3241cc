// The plant-file reader on arbitrary bytes: what it reads is whole plant
// numbers in range, and what it reads the writer writes back to the same.

#include <cstdlib>
#include <sstream>
#include <string>

#include "formats/PlantFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const formats::PlantFileRead read = formats::readPlantFile(in);
  if (read.problemLine != 0) {
    if (read.problem.empty() || !read.plants.empty()) std::abort();
    return 0;
  }
  for (int plant : read.plants) {
    if (plant < 1 || plant > formats::kMaxPlantNumber) std::abort();
  }
  std::ostringstream out;
  formats::writePlantFile(out, read.plants);
  std::istringstream again(out.str());
  if (formats::readPlantFile(again).plants != read.plants) std::abort();
  return 0;
}
