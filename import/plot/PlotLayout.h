#pragma once
// Where the plants of a plot stand: the places of one tile, row after row
// and along each row, and for each the plant chosen, its turn and its shift.

#include <string>
#include <vector>

#include "import/canopy/CanopyBox.h"
#include "import/plot/PlotOptions.h"

namespace canopyimport {

struct PlacedPlant {
  int row = 1, place = 1;  // from 1: the row in the tile, the place along it
  int shape = 0;           // the plant file, from 0 in the order given
  double x = 0, y = 0;     // cm, where its foot stands
  double turn = 0;         // degrees, counter-clockwise seen from above
};

// The tile in x and y, from 0: plants per row x plant spacing along the rows,
// rows x row spacing across them (z is left to the canopy).
SimulationBox tileOf(const PlotOptions& o);

// The plant file of every place from the list file of --choose list: whole
// numbers from 1 to `shapes` separated by blanks or lines, one per place in
// the order of the places, '#' starting a comment. Throws ImportError.
std::vector<int> readPlantList(const std::string& path, int places, int shapes);

// Every place of the tile with its plant, in order. Each place at the centre
// of its cell of the tile (half a spacing from its sides), then shifted by
// the jitter; the draws are taken place by place: the plant (random choice),
// the turn (random turn), the shift along and across the row (jitter).
std::vector<PlacedPlant> placePlants(const PlotOptions& o, const std::vector<int>& list, int shapes);

}  // namespace canopyimport
