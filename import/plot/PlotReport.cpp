/*
 * Writes the plain-text report of a planted tile to a stream: first the settings of the stand,
 * then the leaf area of its plants. The areas are summed from the facets by plant number, so the
 * numbers in `firstPlant` must be the ones the facets carry.
 */
#include "import/plot/PlotReport.h"

#include <map>

#include "import/mesh/MeshReport.h"

namespace canopyimport {

// Neither spacing may be zero here, as the density divides by both: rows 80 cm and plants 12.5 cm
// apart give 1e4 / 1000 = 10 plants per m2.
void printStand(const PlotOptions& o, std::ostream& out) {
  const int plants = o.rows * o.plantsPerRow;
  out << "plot: " << plants << (plants == 1 ? " plant" : " plants") << " per tile, " << o.rows
      << (o.rows == 1 ? " row" : " rows") << " of " << o.plantsPerRow << " along " << (o.rowsAlongY ? "y" : "x")
      << "; rows " << numberText(o.rowSpacing) << " cm apart, plants " << numberText(o.plantSpacing)
      << " cm apart in the row: " << numberText(1e4 / (o.rowSpacing * o.plantSpacing)) << " plants per m2\n";
  out << "turns " << (o.randomTurn ? std::string("random") : numberText(o.turn) + " degrees") << ", jitter "
      << numberText(o.jitter) << " cm, plants chosen "
      << (o.choice == PlotOptions::Choice::InTurn ? "in turn"
                                                   : o.choice == PlotOptions::Choice::Random ? "at random"
                                                                                             : "from " + o.listFile)
      << ", seed " << o.seed << "\n";
}

void printPlotPlants(const std::vector<PlacedPlant>& placed, const std::vector<int>& firstPlant,
                     const std::vector<PlantShape>& shapes, const std::vector<CanopyFacet>& facets, std::ostream& out) {
  std::map<int, double> leaf;  // cm2 by plant
  double all = 0;
  for (const CanopyFacet& f : facets) {
    // Facets with a `leaf` of zero or less count towards neither the plant's area nor the total.
    if (f.leaf <= 0) continue;
    leaf[f.plant] += f.area();
    all += f.area();
  }
  int total = 0;
  // One placing can bring several plants: three placings of a two-plant shape count as 6.
  for (std::size_t k = 0; k < placed.size(); ++k) total += shapes[static_cast<std::size_t>(placed[k].shape)].plants;
  out << "plants: " << total << ", " << numberText(all) << " cm2 of leaf\n";
  for (std::size_t k = 0; k < placed.size(); ++k) {
    const PlacedPlant& p = placed[k];
    const PlantShape& shape = shapes[static_cast<std::size_t>(p.shape)];
    for (int n = 0; n < shape.plants; ++n) {
      // The plants of one placing are numbered consecutively: from 5, a two-plant shape gives 5
      // and 6.
      const int plant = firstPlant[k] + n;
      // Indexing the map gives 0 for a plant that has no leaf facets, so it still gets its line.
      out << "plant " << plant << ": " << shape.path << (shape.plants > 1 ? " plant " + std::to_string(n + 1) : "")
          << ", row " << p.row << " place " << p.place << ", at x " << numberText(p.x) << " y " << numberText(p.y)
          << " cm, turned " << numberText(p.turn) << " degrees: " << numberText(leaf[plant]) << " cm2 of leaf\n";
    }
  }
}

}  // namespace canopyimport
