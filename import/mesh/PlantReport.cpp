/*
 * Groups the facets of a canopy by plant number, once as a plain list in facet order and once as
 * totals of leaf facets and leaf area, printed in ascending plant number.
 */
#include "import/mesh/PlantReport.h"

#include <cstddef>
#include <map>

#include "import/mesh/MeshReport.h"

namespace canopyimport {

std::vector<int> plantsOf(const std::vector<CanopyFacet>& facets) {
  std::vector<int> plants;
  plants.reserve(facets.size());
  for (const CanopyFacet& f : facets) plants.push_back(f.plant);
  return plants;
}

void printPlants(const std::vector<CanopyFacet>& facets, std::ostream& out) {
  struct PlantLeaves {
    std::size_t facets = 0;
    double area = 0;  // cm2
  };
  std::map<int, PlantLeaves> plants;
  for (const CanopyFacet& f : facets) {
    // Taken before the leaf test, so a plant with organs alone is still listed, with 0 leaf
    // facets.
    PlantLeaves& p = plants[f.plant];
    if (f.leaf <= 0) continue;
    ++p.facets;
    p.area += f.area();
  }
  out << "plants: " << plants.size() << "\n";
  for (const auto& entry : plants) {
    out << "plant " << entry.first << ": " << entry.second.facets << " leaf facet" << (entry.second.facets == 1 ? "" : "s")
        << ", " << numberText(entry.second.area) << " cm2 of leaf\n";
  }
}

}  // namespace canopyimport
