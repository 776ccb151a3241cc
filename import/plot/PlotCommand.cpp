/*
 * Builds one tile of a plant stand and writes it as a canopy file with its plant file and, if
 * asked, a box file. importPlot reads the shapes, picks the places, copies a turned and shifted
 * shape to each, and wraps what crosses the tile's sides. The outputs are made up in memory and
 * committed together at the end, after the summary is printed. runPlotImport wraps the parsing of
 * options and the import in one common handling of failures.
 */
#include "import/plot/PlotCommand.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "formats/CanopyFileWriter.h"
#include "formats/PlantFile.h"
#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyFileLines.h"
#include "import/canopy/LeafDepth.h"
#include "import/canopy/LeafShape.h"
#include "import/canopy/TileWrap.h"
#include "import/common/CommandStops.h"
#include "import/common/PendingFile.h"
#include "import/mesh/MeshReport.h"
#include "import/mesh/PlantReport.h"
#include "import/plot/PlantShapes.h"
#include "import/plot/PlotLayout.h"
#include "import/plot/PlotOptions.h"
#include "import/plot/PlotReport.h"

namespace canopyimport {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The plant's facets turned about its foot and set at its place, its
// plants numbered from `firstPlant`.
void setOut(const PlantShape& shape, const PlacedPlant& p, int firstPlant, std::vector<CanopyFacet>& facets) {
  // A whole number of turns leaves the corners as they are: the sine of 2 pi in floating point is
  // not quite 0 and would move them slightly.
  const bool turned = std::fmod(p.turn, 360.0) != 0;
  const double c = std::cos(p.turn * kPi / 180), s = std::sin(p.turn * kPi / 180);
  // Copied by value, as the same shape may stand at several places.
  for (CanopyFacet f : shape.facets) {
    for (Vec3& v : f.v) {
      // Both new coordinates are worked out before v changes, because each needs the old x and y.
      // A turn of 90 degrees takes (10, 0) to (0, 10).
      const double x = turned ? c * v.x - s * v.y : v.x;
      const double y = turned ? s * v.x + c * v.y : v.y;
      v.x = x + p.x;
      v.y = y + p.y;
    }
    // Plant 2 of a shape whose first number is 4 becomes plant 5.
    f.plant += firstPlant - 1;
    facets.push_back(f);
  }
}

void importPlot(const PlotOptions& o, std::ostream& out, std::ostream& err) {
  const MeshOptions& c = o.canopy;
  std::vector<formats::NamedPath> inputs;
  for (const std::string& plant : o.plants) inputs.push_back({plant, "a plant file"});
  // "none" is a word of the option and not a path, so it is left out of the inputs.
  if (!c.organsFile.empty() && c.organsFile != "none") inputs.push_back({c.organsFile, "the organ table (--organs)"});
  if (!c.opticsFile.empty()) inputs.push_back({c.opticsFile, "the optics table (--optics)"});
  if (!o.listFile.empty()) inputs.push_back({o.listFile, "the plant list (--choose list)"});
  std::vector<formats::NamedPath> outputs = {{c.output, "the canopy file (-o)"},
                                             {formats::plantFileBeside(c.output), "the plant file beside it"}};
  if (!c.boxFile.empty()) outputs.push_back({c.boxFile, "the box file (--box-file)"});
  requireOwnFiles(inputs, outputs);

  const std::vector<PlantShape> shapes = readPlantShapes(o, err);
  // Both counts are at most 10000, so the product is at most 100000000 and fits an int.
  const int places = o.rows * o.plantsPerRow;
  const int kinds = static_cast<int>(shapes.size());
  const std::vector<int> list = o.choice == PlotOptions::Choice::List ? readPlantList(o.listFile, places, kinds)
                                                                      : std::vector<int>();
  const std::vector<PlacedPlant> placed = placePlants(o, list, kinds);

  std::vector<CanopyFacet> facets;
  std::vector<int> firstPlant;
  int next = 1;
  for (const PlacedPlant& p : placed) {
    const PlantShape& shape = shapes[static_cast<std::size_t>(p.shape)];
    // Numbers run on from place to place: shapes of 1, 3 and 1 plants start at 1, 2 and 5.
    // printPlotPlants needs these starts to tell which facets belong to a place.
    firstPlant.push_back(next);
    setOut(shape, p, next, facets);
    next += shape.plants;
  }
  const Extent extent = extentOf(facets);
  SimulationBox tile = tileOf(o);
  tile.minZ = std::floor(extent.lo[2]);
  // The added 1 keeps the lid above the highest corner even at a whole height: a top of 42 gives
  // 43, and 42.3 gives 44.
  tile.maxZ = std::ceil(extent.hi[2]) + 1;
  // This one box serves the wrapping, the depth, the box file and the summary, so they agree with
  // each other.
  const SimulationBox box = boxAsPrinted(tile);
  // The leaves measured whole over the plot, before wrapping parts them.
  setLeafShapes(facets);
  const WrapCounts wrapped = wrapIntoBox(facets, box);
  // Depths are filled in after wrapping, from the facets where they finally lie. With None the
  // depths read with the plants stay.
  if (c.depth != MeshOptions::Depth::None) {
    setDepths(facets, c.depth == MeshOptions::Depth::Box ? box.groundArea() : c.groundArea);
  }

  std::ostringstream text, plantText;
  formats::writeCanopyLines(text, canopyLinesOf(facets), c.layout, formats::kTurnedCornerDigits);
  formats::writePlantFile(plantText, plantsOf(facets));
  PendingFile canopy(c.output, text.str());
  PendingFile plants(formats::plantFileBeside(c.output), plantText.str());
  // Declared out here because commitTogether takes its address; it stays empty when no box file is
  // wanted.
  std::optional<PendingFile> boxFile;
  if (!c.boxFile.empty()) boxFile.emplace(c.boxFile, boxFileLine(box));

  std::ostringstream summary;
  printStand(o, summary);
  MeshOptions named = c;
  // The summary names the plot's input as a list, "a.obj, b.obj", in place of a single mesh.
  named.input.clear();
  for (const std::string& plant : o.plants) named.input += (named.input.empty() ? "" : ", ") + plant;
  printSummary(named, facets, extent, box, summary);
  printWrapping(wrapped, summary);
  printPlotPlants(placed, firstPlant, shapes, facets, summary);
  if (c.layout == 4) printParameterLists(facets, summary, err);
  printBeforeCommit(out, summary.str());
  // A null entry stands for the box file that was not asked for.
  commitTogether({&canopy, &plants, boxFile ? &*boxFile : nullptr});
}

}  // namespace

int runPlotImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandStops stops{"plot", "the plot needs more than the machine or the process's limit (ulimit -v) leaves; "
                                   "fewer plants per tile need less"};
  // The options are parsed inside the call too, so that a refused command line goes through the
  // same handling as a failed import.
  return runStopping(stops, err, [&] {
    const PlotOptions o = parsePlotOptions(args);
    if (o.help) {
      out << plotUsage();
    } else {
      importPlot(o, out, err);
    }
  });
}

}  // namespace canopyimport
