/*
 * Takes one mesh file from reading to finished facets. The parts are given plant numbers, then
 * leaf numbers, and buildCanopy combines that numbering with the triangles and the settings. An
 * input that yields nothing stops with an ImportError naming the file, at the stage where it was
 * noticed; warnings about the build are written only once facets exist.
 */
#include "import/mesh/MeshFacets.h"

#include <optional>
#include <utility>

#include "import/canopy/CanopyBuilder.h"
#include "import/common/ImportError.h"
#include "import/mesh/MeshReport.h"
#include "import/mesh/MeshSanity.h"
#include "import/meshfiles/AssimpReader.h"
#include "import/meshfiles/PlyFaceProperty.h"
#include "import/parts/LeafPattern.h"
#include "import/parts/PlantNumbering.h"

namespace canopyimport {

namespace {

MeshSource readSource(const MeshOptions& o) {
  if (o.leafProperty.empty()) return readMeshWithAssimp(o.input);
  // The file's content is checked before the property reader is called, so another format gets a
  // message naming the option.
  if (!isPlyFile(o.input)) {
    throw ImportError(kExitBadInput, o.input + ": --leaf-property reads PLY files, and this one does not start "
                                               "with the line 'ply'");
  }
  return readPlyWithFaceProperty(o.input, o.leafProperty);
}

}  // namespace

OrganTable organsOf(const MeshOptions& o) {
  if (o.organsFile.empty()) return defaultOrgans();
  if (o.organsFile == "none") return OrganTable();
  return readOrganTable(o.organsFile);
}

// One mesh file read into facets, each of `filePlant` unless the plant
// pattern names another; its warnings name the file.
std::vector<CanopyFacet> importOneMesh(const MeshOptions& o, const OrganTable& organs, const OpticsTable* optics,
                                       int filePlant, std::ostream& err) {
  MeshSource source = readSource(o);
  if (source.triangles.empty()) {
    throw ImportError(kExitBadInput, o.input + ": the mesh holds no faces" +
                                         (source.pointsAndLines > 0 ? " (only points and lines)" : ""));
  }
  // An absent pattern stays an empty optional and is passed below as a null pointer.
  std::optional<LeafPattern> pattern;
  if (!o.leafFrom.empty()) pattern.emplace(o.leafFrom);
  std::optional<LeafPattern> plantPattern;
  if (!o.plantFrom.empty()) plantPattern.emplace(o.plantFrom);
  numberPlants(source.parts, plantPattern ? &*plantPattern : nullptr, filePlant, o.input);

  const LeafNumbering numbering = numberParts(source.parts, organs, pattern ? &*pattern : nullptr, o.input);
  // Zero matches is an error only when a pattern was given. The message lists names from the file
  // so that the user can correct the expression.
  if (pattern && numbering.matchedByPattern == 0) {
    throw ImportError(kExitBadInput, o.input + ": --leaf-from '" + o.leafFrom +
                                         "' matches none of the names in the file; they are " +
                                         someNames(source.parts));
  }
  BuildSettings settings;
  settings.unit = o.unit;
  settings.up = o.up;
  settings.faceUp = o.faceUp;
  settings.optics = optics;
  settings.faceProperty = o.leafProperty;
  BuiltCanopy built = buildCanopy(source, numbering, settings, o.input);
  // Triangles were read but none survived the build; the reason is worded from the build's counts.
  if (built.facets.empty()) throw ImportError(kExitBadInput, o.input + ": " + nothingLeft(built.counts));
  requireLeafFacets(o, source, numbering, organs, built.facets);
  warnAboutBuild(o, source, numbering, built.counts, err);
  warnAboutUnreadFaceProperty(o, err);
  // A member of a local is not moved implicitly on return, so without std::move the whole vector
  // would be copied.
  return std::move(built.facets);
}

}  // namespace canopyimport
