#pragma once
// The command line of `canopyps-import plot`: the plants, the rows they
// stand in, how each is turned, shifted and chosen, and the canopy to write.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/mesh/MeshOptions.h"

namespace canopyimport {

struct PlotOptions {
  bool help = false;
  std::vector<std::string> plants;  // canopy files or meshes, one plant shape each, in the order given
  // How meshes are read and the canopy written: -o, --layout, --units, --up,
  // --leaf-from, ..., --depth-over-ground and --box-file, as for mesh.
  MeshOptions canopy;

  int rows = 2;          // rows in one repeating tile
  int plantsPerRow = 4;  // plants of each row in the tile
  double rowSpacing = 0;            // cm between rows (required)
  double plantSpacing = 0;          // cm between plants in a row (or from the density)
  std::optional<double> density;    // plants per m2, when given instead of the plant spacing
  bool rowsAlongY = false;          // rows run along x (north-south) unless along y
  bool randomTurn = false;          // each plant turned at random about the vertical
  double turn = 0;                  // degrees, counter-clockwise seen from above, when not random
  double jitter = 0;                // cm: each plant shifted by up to this along and across its row
  enum class Choice { InTurn, Random, List } choice = Choice::InTurn;
  std::string listFile;             // with Choice::List: the plant file of every position
  std::uint64_t seed = 1;
  bool footAtCentre = false;        // a plant stands on the centre of its extent, not on its origin
};

// Parses the words after "plot". Throws ImportError (usage) with the reason
// for a command line that cannot be run.
PlotOptions parsePlotOptions(const std::vector<std::string>& args);

// The help of `canopyps-import plot`.
std::string plotUsage();

}  // namespace canopyimport
