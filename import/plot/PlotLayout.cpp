/*
 * Works out the tile of a plot and where its plants stand. tileOf gives the ground it covers,
 * readPlantList turns a list file into shape indices, and placePlants walks the places row by row
 * to choose a shape, a turn and a position. The list and the places share one order, so entry i
 * belongs to place i.
 */
#include "import/plot/PlotLayout.h"

#include <fstream>
#include <sstream>

#include "import/common/ImportError.h"
#include "import/common/TextFields.h"
#include "import/plot/PlotDraws.h"

namespace canopyimport {

SimulationBox tileOf(const PlotOptions& o) {
  // With 4 plants at 15 cm and 2 rows at 75 cm the tile is 60 cm along the rows and 150 cm across
  // them.
  const double along = o.plantsPerRow * o.plantSpacing, across = o.rows * o.rowSpacing;
  SimulationBox b;
  b.maxX = o.rowsAlongY ? across : along;
  b.maxY = o.rowsAlongY ? along : across;
  return b;
}

std::vector<int> readPlantList(const std::string& path, int places, int shapes) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw ImportError(kExitBadInput, "cannot open the plant list '" + path + "' (--choose list)");
  std::vector<int> list;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    const std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      int v = 0;
      if (!readInteger(word, v) || v < 1 || v > shapes) {
        throw ImportError(kExitBadInput, path + ":" + std::to_string(number) + ": '" + word +
                                             "' is no plant: expected a whole number from 1 to " +
                                             std::to_string(shapes) + ", one of the plant files in the order given");
      }
      // The file counts plants from 1, the shapes are indexed from 0.
      list.push_back(v - 1);
    }
  }
  // Counted over the whole file, so the line breaks need not follow the rows. placePlants relies
  // on this length when it indexes the list.
  if (static_cast<int>(list.size()) != places) {
    throw ImportError(kExitBadInput, path + ": names " + std::to_string(list.size()) + " plants, but the tile has " +
                                         std::to_string(places) + " places (--rows x --plants-per-row)");
  }
  return list;
}

std::vector<PlacedPlant> placePlants(const PlotOptions& o, const std::vector<int>& list, int shapes) {
  // One sequence of draws serves the whole tile, so a change in the number or order of draws at
  // one place alters the places after it.
  PlotDraws draws(o.seed);
  std::vector<PlacedPlant> placed;
  for (int r = 0; r < o.rows; ++r) {
    for (int p = 0; p < o.plantsPerRow; ++p) {
      const int index = r * o.plantsPerRow + p;
      PlacedPlant plant;
      plant.row = r + 1;
      plant.place = p + 1;
      switch (o.choice) {
        case PlotOptions::Choice::InTurn:
          // The count runs on across rows: with 3 shapes and 4 places per row, the second row
          // starts with 4 % 3 = 1, the second shape.
          plant.shape = index % shapes;
          break;
        case PlotOptions::Choice::Random:
          plant.shape = draws.below(shapes);
          break;
        case PlotOptions::Choice::List:
          plant.shape = list[static_cast<std::size_t>(index)];
          break;
      }
      // A fixed turn takes no draw, so the next numbers go to the shifts or the next place.
      plant.turn = o.randomTurn ? draws.between(0, 360) : o.turn;
      double along = (p + 0.5) * o.plantSpacing, across = (r + 0.5) * o.rowSpacing;
      if (o.jitter > 0) {
        // Along is drawn before across, in separate statements, which fixes the order. A shift
        // above half a spacing can put a foot outside the tile.
        along += draws.between(-o.jitter, o.jitter);
        across += draws.between(-o.jitter, o.jitter);
      }
      plant.x = o.rowsAlongY ? across : along;
      plant.y = o.rowsAlongY ? along : across;
      placed.push_back(plant);
    }
  }
  return placed;
}

}  // namespace canopyimport
