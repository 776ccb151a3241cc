#include "import/mesh/MeshCommand.h"

#include <optional>
#include <sstream>
#include <utility>

#include "formats/CanopyFileWriter.h"
#include "formats/NirOpticsFile.h"
#include "formats/PlantFile.h"
#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyFileLines.h"
#include "import/canopy/LeafDepth.h"
#include "import/canopy/LeafShape.h"
#include "import/canopy/TileWrap.h"
#include "import/common/CommandStops.h"
#include "import/common/PendingFile.h"
#include "import/mesh/MeshOptions.h"
#include "import/mesh/MeshFacets.h"
#include "import/mesh/MeshReport.h"
#include "import/mesh/MeshSanity.h"
#include "import/mesh/PlantReport.h"

namespace canopyimport {

namespace {

// Everything that can stop the import happens before the first file is
// put in place.
void importMesh(const MeshOptions& o, std::ostream& out, std::ostream& err) {
  std::vector<formats::NamedPath> inputs;
  for (const std::string& mesh : o.inputs) inputs.push_back({mesh, "the mesh file"});
  if (!o.organsFile.empty() && o.organsFile != "none") inputs.push_back({o.organsFile, "the organ table (--organs)"});
  if (!o.opticsFile.empty()) inputs.push_back({o.opticsFile, "the optics table (--optics)"});
  std::vector<formats::NamedPath> outputs = {{o.output, "the canopy file (-o)"},
                                             {formats::plantFileBeside(o.output), "the plant file beside it"}};
  if (!o.boxFile.empty()) outputs.push_back({o.boxFile, "the box file (--box-file)"});
  const OrganTable organs = organsOf(o);
  std::optional<OpticsTable> optics;
  if (!o.opticsFile.empty()) optics = readOpticsTable(o.opticsFile);
  // A table with the near-infrared's columns: its optics per facet beside
  // the canopy too.
  const bool nirOptics = optics && optics->givesNir();
  if (nirOptics) outputs.push_back({formats::nirOpticsFileBeside(o.output), "the near-infrared optics file beside it"});
  requireOwnFiles(inputs, outputs);

  // Every mesh file into one canopy, in the order given: file k is plant k.
  std::vector<CanopyFacet> facets;
  MeshOptions named = o;
  for (std::size_t k = 0; k < o.inputs.size(); ++k) {
    named.input = o.inputs[k];
    std::vector<CanopyFacet> more = importOneMesh(named, organs, optics ? &*optics : nullptr, static_cast<int>(k) + 1, err);
    facets.insert(facets.end(), more.begin(), more.end());
  }
  const Extent extent = extentOf(facets);
  warnAboutFrame(o, err);
  // A size already told is not told again by the leaves.
  if (!warnAboutSize(o, extent, err)) warnAboutLeafSize(o, extent, facets, err);
  warnAboutLyingPlant(o, extent, facets, err);
  // The box as canopyps will read it from the printed numbers, the tile
  // that the canopy is wrapped into.
  const SimulationBox box = boxAsPrinted(boxHolding(extent, o.periodX, o.periodY));
  // The leaves are measured whole, before wrapping parts them.
  setLeafShapes(facets);
  const WrapCounts wrapped = wrapIntoBox(facets, box);
  if (o.depth != MeshOptions::Depth::None) {
    setDepths(facets, o.depth == MeshOptions::Depth::Box ? box.groundArea() : o.groundArea);
  }

  std::ostringstream text, plantText;
  formats::writeCanopyLines(text, canopyLinesOf(facets), o.layout);
  // The plant of every facet line, beside the canopy where the model looks.
  formats::writePlantFile(plantText, plantsOf(facets));
  // Every file is complete before any is moved into place.
  PendingFile canopy(o.output, text.str());
  PendingFile plants(formats::plantFileBeside(o.output), plantText.str());
  std::optional<PendingFile> boxFile;
  if (!o.boxFile.empty()) boxFile.emplace(o.boxFile, boxFileLine(box));
  std::optional<PendingFile> nirFile;
  if (nirOptics) nirFile.emplace(formats::nirOpticsFileBeside(o.output), nirOpticsText(facets));
  // The lines are printed before any file is put in place: a lost printout
  // leaves no file written.
  std::ostringstream summary;
  MeshOptions allInputs = o;
  for (std::size_t k = 1; k < o.inputs.size(); ++k) allInputs.input += ", " + o.inputs[k];
  printSummary(allInputs, facets, extent, box, summary);
  printWrapping(wrapped, summary);
  printPlants(facets, summary);
  if (o.layout == 4) printParameterLists(facets, summary, err);
  const std::string nir = nirListLines(facets);
  if (!nir.empty()) summary << "for the parameter file (the near-infrared band, --bands par,nir, by leaf number):\n" << nir;
  printBeforeCommit(out, summary.str());
  commitTogether({&canopy, &plants, boxFile ? &*boxFile : nullptr, nirFile ? &*nirFile : nullptr});
}

}  // namespace

int runMeshImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Assimp holds the whole scene, and the canopy's text is built whole
  // before it is written: a mesh too large for the memory stops here.
  const CommandStops stops{"mesh", "the mesh needs more than the machine or the process's limit (ulimit -v) leaves; "
                                   "split it into parts and import each"};
  return runStopping(stops, err, [&] {
    const MeshOptions o = parseMeshOptions(args);
    if (o.help) {
      out << meshUsage();
    } else {
      importMesh(o, out, err);
    }
  });
}

}  // namespace canopyimport
