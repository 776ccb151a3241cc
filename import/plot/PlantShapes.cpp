/*
 * Reads the plant files of a plot into shapes that can be set out again and again. readPlantShapes
 * tells canopy files from meshes by their first long line, and reads the former with
 * readCanopyPlant and the latter through the mesh importer. Both ways end in the same steps: an
 * empty plant is refused, the foot is moved if asked, and the leaf area is summed. The optics
 * table and the organs are read once and shared by the meshes.
 */
#include "import/plot/PlantShapes.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "formats/CanopyFileReader.h"
#include "formats/PlantFile.h"
#include "import/canopy/CanopyBox.h"
#include "import/canopy/OpticsTable.h"
#include "import/common/ImportError.h"
#include "import/common/TextFields.h"
#include "import/mesh/MeshFacets.h"
#include "import/mesh/MeshReport.h"
#include "import/mesh/MeshSanity.h"

namespace canopyimport {

namespace {

// The plant is not set here, as a facet line does not give it; numberPlants fills it in
// afterwards.
CanopyFacet facetOf(const formats::CanopyLine& l) {
  CanopyFacet f;
  for (int k = 0; k < 3; ++k) f.v[k] = {l.corners[k][0], l.corners[k][1], l.corners[k][2]};
  f.leaf = l.leaf;
  f.leafL = l.leafL;
  f.pos = l.pos;
  f.depth = l.depth;
  f.optics = {l.Kt, l.Kr, l.NpArea};
  return f;
}

// The plant of every line from the plant file beside the canopy, numbered
// anew 1, 2, ... in the order the plants first appear; all 1 without one.
int numberPlants(const std::string& path, std::vector<CanopyFacet>& facets) {
  const std::string plantPath = formats::plantFileBeside(path);
  std::ifstream in(plantPath, std::ios::binary);
  if (!in.is_open()) return 1;
  const formats::PlantFileRead read = formats::readPlantFile(in);
  if (!read.problem.empty()) {
    throw ImportError(kExitBadInput, plantPath + ":" + std::to_string(read.problemLine) + ": " + read.problem);
  }
  // Plants and facets are paired by position alone, so a difference in length would leave facets
  // without a plant or plants without a facet.
  if (read.plants.size() != facets.size()) {
    throw ImportError(kExitBadInput, plantPath + ": gives " + std::to_string(read.plants.size()) +
                                         " plants, but " + path + " holds " + std::to_string(facets.size()) +
                                         " facet lines");
  }
  std::map<int, int> renumbered;
  for (std::size_t i = 0; i < facets.size(); ++i) {
    // The next free number is offered, but emplace keeps the one a plant already has: 5, 5, 2, 5
    // become 1, 1, 2, 1. The numbers so run without gaps, and the map's size is the count of
    // plants.
    const auto it = renumbered.emplace(read.plants[i], static_cast<int>(renumbered.size()) + 1).first;
    facets[i].plant = it->second;
  }
  return static_cast<int>(renumbered.size());
}

PlantShape readCanopyPlant(const std::string& path, int layout) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw ImportError(kExitBadInput, "cannot open '" + path + "'");
  formats::CanopyFileReader reader(in, layout);
  PlantShape shape;
  shape.path = path;
  formats::CanopyLineRead line;
  while (reader.next(line)) {
    if (!line.problem.empty()) {
      throw ImportError(kExitBadInput, path + ":" + std::to_string(line.lineNumber) + ": " + line.problem);
    }
    shape.facets.push_back(facetOf(line.numbers));
  }
  if (in.bad()) {
    throw ImportError(kExitBadInput, path + ": read error after line " + std::to_string(reader.linesRead()));
  }
  shape.plants = numberPlants(path, shape.facets);
  return shape;
}

void standOnFoot(PlantShape& shape, bool atCentre) {
  if (!atCentre) return;
  const Extent e = extentOf(shape.facets);
  // The middle of the extent, not a mean of the corners: x from 10 to 30 gives 20, however the
  // facets are spread. Heights are left alone.
  const double cx = 0.5 * (e.lo[0] + e.hi[0]), cy = 0.5 * (e.lo[1] + e.hi[1]);
  for (CanopyFacet& f : shape.facets) {
    for (Vec3& v : f.v) {
      v.x -= cx;
      v.y -= cy;
    }
  }
}

}  // namespace

bool isCanopyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // Lines under 4 characters are passed over. If the file ends here, what is left in `line` is too
  // short for 16 numbers and the answer is false.
  while (std::getline(in, line) && line.size() < 4) {
  }
  std::istringstream words(line);
  int numbers = 0;
  for (std::string word; words >> word; ++numbers) {
    double v = 0;
    if (!readReal(word, v)) return false;
  }
  return numbers >= 16;
}

std::vector<PlantShape> readPlantShapes(const PlotOptions& o, std::ostream& err) {
  const OrganTable organs = organsOf(o.canopy);
  std::optional<OpticsTable> optics;
  if (!o.canopy.opticsFile.empty()) optics = readOpticsTable(o.canopy.opticsFile);
  std::vector<PlantShape> shapes;
  for (const std::string& path : o.plants) {
    PlantShape shape;
    if (isCanopyFile(path)) {
      shape = readCanopyPlant(path, o.canopy.layout);
    } else {
      // A copy for this mesh, so that its path shows in messages while the shared options keep
      // theirs.
      MeshOptions named = o.canopy;
      named.input = path;
      shape.path = path;
      shape.facets = importOneMesh(named, organs, optics ? &*optics : nullptr, 1, err);
      // A plant in the wrong unit or lying on its side, told as mesh tells it.
      const Extent extent = extentOf(shape.facets);
      warnAboutFrame(named, err);
      // The leaf size is looked at only when the warning about the whole plant's size did not
      // apply.
      if (!warnAboutSize(named, extent, err)) warnAboutLeafSize(named, extent, shape.facets, err);
      warnAboutLyingPlant(named, extent, shape.facets, err);
      int most = 1;
      // The highest plant number, not a count of distinct ones: plants 2 and 5 give 5. setOut adds
      // an offset to these numbers, and importPlot moves on by this value, so the next place
      // starts above them.
      for (const CanopyFacet& f : shape.facets) most = std::max(most, f.plant);
      shape.plants = most;
    }
    if (shape.facets.empty()) throw ImportError(kExitBadInput, path + ": holds no facet");
    standOnFoot(shape, o.footAtCentre);
    // Organs have numbers of 0 or below and add nothing to the leaf area.
    for (const CanopyFacet& f : shape.facets) shape.leafArea += f.leaf > 0 ? f.area() : 0;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

}  // namespace canopyimport
