/*
 * Runs the mesh import from the command-line words to the finished files. runMeshImport parses the
 * options and turns exceptions into exit statuses, while importMesh does the work: it reads the
 * mesh, numbers its parts, builds the facets, fits the box, sets leaf shapes and depths, writes
 * the files and prints the summary. The steps after the build share one vector of facets and
 * update it in place. Warnings go to err, the summary to out.
 */
#include "import/MeshCommand.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "import/AssimpReader.h"
#include "import/CanopyBox.h"
#include "import/CanopyBuilder.h"
#include "import/CanopyFileWriter.h"
#include "import/ImportError.h"
#include "import/LeafDepth.h"
#include "import/LeafShape.h"
#include "import/MeshOptions.h"
#include "import/PendingFile.h"
#include "import/PlyFaceProperty.h"

namespace canopyimport {

namespace {

const char* const kPrefix = "canopyps-import: ";

std::string number(double v) {
  char text[40];
  // Adding 0.0 turns a negative zero into a positive one, so that it prints as 0 and not as -0.
  std::snprintf(text, sizeof text, "%.10g", v + 0.0);
  return text;
}

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the unsigned subtraction would wrap round for a string
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Only a named leaf property calls for the PLY reader; without one, PLY files go through Assimp
// like the rest. The check comes before the reader, so that another format gets a message that
// names the option.
MeshSource readSource(const MeshOptions& o) {
  if (o.leafProperty.empty()) return readMeshWithAssimp(o.input);
  if (!isPlyFile(o.input)) {
    throw ImportError(kExitBadInput, o.input + ": --leaf-property reads PLY files, and this one does not start "
                                               "with the line 'ply'");
  }
  return readPlyWithFaceProperty(o.input, o.leafProperty);
}

OrganTable organsOf(const MeshOptions& o) {
  if (o.organsFile.empty()) return defaultOrgans();
  // The bare word is taken as a keyword, so a table in a file of that name needs a path such as
  // ./none.
  if (o.organsFile == "none") return OrganTable();
  return readOrganTable(o.organsFile);
}

// A few of the names, for a message.
std::string someNames(const std::vector<MeshPart>& parts) {
  std::set<std::string> seen;
  std::string list;
  for (const MeshPart& p : parts) {
    for (const std::string& name : p.names) {
      if (!seen.insert(name).second) continue;
      // The current name is already in the set, so a size of 9 means that eight names are listed
      // and a ninth exists.
      if (seen.size() > 8) return list + ", ...";
      list += (list.empty() ? "'" : ", '") + name + "'";
    }
  }
  return list.empty() ? "none (the file names no object, group or mesh)" : list;
}

// Writes one line for each count that is not zero, so an import that loses and changes nothing
// stays silent here.
void warnAboutBuild(const MeshOptions& o, const MeshSource& source, const LeafNumbering& numbering,
                    const BuiltCanopy& built, std::ostream& err) {
  const BuildCounts& n = built.counts;
  const std::string w = std::string(kPrefix) + "warning: " + o.input + ": ";
  if (source.pointsAndLines > 0) {
    err << w << "left out " << plural(source.pointsAndLines, "point or line", "points and lines")
        << " (they have no area)\n";
  }
  if (n.nonFinite > 0) {
    err << w << "dropped " << plural(n.nonFinite, "facet", "facets")
        << " with a coordinate that is not a finite number\n";
  }
  if (n.degenerate > 0) {
    err << w << "dropped " << plural(n.degenerate, "degenerate facet", "degenerate facets")
        << " (zero area: its vertices lie on a line or on one point)\n";
  }
  // front() needs at least one name, so the numbering must list a part in unmatched whenever it
  // marks one as not kept.
  if (n.unmatched > 0) {
    err << w << "dropped " << plural(n.unmatched, "facet", "facets") << " of "
        << plural(numbering.unmatched.size(), "object", "objects") << " that --leaf-from '" << o.leafFrom
        << "' does not match and that are no organ (such as '" << numbering.unmatched.front() << "')\n";
  }
  // These facets stay in the canopy, so the line goes out without the word "warning".
  if (n.flipped > 0) err << kPrefix << "--face-up turned over " << plural(n.flipped, "facet", "facets") << "\n";
  if (n.opticsDefault > 0) {
    err << w << plural(n.opticsDefault, "leaf facet has", "leaf facets have") << " no row in " << o.opticsFile
        << " and take the default optics (Kt 0.05, Kr 0.10, NpArea 0)\n";
  }
}

// Files whose format fixes their frame, and canopies whose size suggests
// another unit, when the command line did not say.
void warnAboutFrame(const MeshOptions& o, const Extent& e, std::ostream& err) {
  const std::string w = std::string(kPrefix) + "warning: " + o.input + ": ";
  const bool gltf = endsWith(o.input, ".gltf") || endsWith(o.input, ".glb");
  if (gltf && !o.upGiven) err << w << "glTF files are y-up by the format's rules: give --up y (or --up z to keep the axes)\n";
  if (gltf && !o.unitGiven) err << w << "glTF files are in metres by the format's rules: give --units m (or --units cm)\n";
  // The guess from the size is only for files whose unit is open: a unit on the command line
  // settles it, and glTF has had its own warning above.
  if (o.unitGiven || gltf) return;
  double size = 0;
  // The largest of the three spans decides. A span of 1.8 brings the question about metres and
  // 12000 the one about millimetres; 2 and 5000 themselves bring neither.
  for (int k = 0; k < 3; ++k) size = std::max(size, e.hi[k] - e.lo[k]);
  if (size < 2) {
    err << w << "the canopy is only " << number(size) << " cm across as centimetres: is the file in metres (--units m)?\n";
  } else if (size > 5000) {
    err << w << "the canopy is " << number(size) << " cm across as centimetres: is the file in millimetres (--units mm)?\n";
  }
}

// The totals that printSummary needs, with leaves and organs apart. The sets keep each number once
// and in ascending order, however many facets share it.
struct Summary {
  std::size_t leafFacets = 0, organFacets = 0;
  double leafArea = 0, organArea = 0;
  std::set<int> leaves, organs;
};

Summary summarise(const std::vector<CanopyFacet>& facets) {
  Summary s;
  for (const CanopyFacet& f : facets) {
    // The sign of the number is the whole distinction: above 0 is a leaf, 0 and below an organ.
    if (f.leaf > 0) {
      ++s.leafFacets;
      s.leafArea += f.area();
      s.leaves.insert(f.leaf);
    } else {
      ++s.organFacets;
      s.organArea += f.area();
      s.organs.insert(f.leaf);
    }
  }
  return s;
}

std::string numbers(const std::set<int>& set) {
  std::string list;
  for (int n : set) list += (list.empty() ? "" : " ") + std::to_string(n);
  return list;
}

void printSummary(const MeshOptions& o, const std::vector<CanopyFacet>& facets, const Extent& e,
                  const SimulationBox& box, std::ostream& out) {
  const Summary s = summarise(facets);
  out << o.input << " -> " << o.output << " (canopy layout " << o.layout << ", cm)\n";
  out << "facets: " << facets.size() << "; leaves: " << plural(s.leafFacets, "facet", "facets") << " of "
      << plural(s.leaves.size(), "leaf number", "leaf numbers");
  // Only the smallest and largest numbers are shown, so gaps stay hidden: leaves 1, 2 and 9 print
  // as 3 leaf numbers (1 to 9).
  if (!s.leaves.empty()) out << " (" << *s.leaves.begin() << " to " << *s.leaves.rbegin() << ")";
  out << ", " << number(s.leafArea) << " cm2";
  if (s.organFacets > 0) {
    out << "; organs: " << plural(s.organFacets, "facet", "facets") << " numbered " << numbers(s.organs) << ", "
        << number(s.organArea) << " cm2";
  }
  out << "\n";
  out << "extent: x " << number(e.lo[0]) << " to " << number(e.hi[0]) << ", y " << number(e.lo[1]) << " to "
      << number(e.hi[1]) << ", z " << number(e.lo[2]) << " to " << number(e.hi[2]) << " cm\n";
  out << "box (positions 3 to 8 of canopyps): " << number(box.minX) << " " << number(box.maxX) << " "
      << number(box.minY) << " " << number(box.maxY) << " " << number(box.minZ) << " " << number(box.maxZ) << "\n";
  // Organ area is left out: 30000 cm2 of leaves over a box of 100 by 100 cm give 3.
  out << "leaf area index over the box: " << number(s.leafArea / box.groundArea()) << "\n";
}

// The same six numbers in the same order as the box line of printSummary; change both together.
std::string boxLine(const SimulationBox& b) {
  return number(b.minX) + " " + number(b.maxX) + " " + number(b.minY) + " " + number(b.maxY) + " " +
         number(b.minZ) + " " + number(b.maxZ) + "\n";
}

// Throws on failure and leaves the reporting to runMeshImport. The order matters: the extent needs
// the built facets, the box needs the extent, and the depths may need the box's ground area.
void importMesh(const MeshOptions& o, std::ostream& out, std::ostream& err) {
  const MeshSource source = readSource(o);
  if (source.triangles.empty()) {
    throw ImportError(kExitBadInput, o.input + ": the mesh holds no faces" +
                                         (source.pointsAndLines > 0 ? " (only points and lines)" : ""));
  }
  const OrganTable organs = organsOf(o);
  std::optional<OpticsTable> optics;
  if (!o.opticsFile.empty()) optics = readOpticsTable(o.opticsFile);
  std::optional<std::regex> pattern;
  // A malformed expression makes std::regex throw, which ends in the general handler of
  // runMeshImport.
  if (!o.leafFrom.empty()) pattern.emplace(o.leafFrom);

  const LeafNumbering numbering = numberParts(source.parts, organs, pattern ? &*pattern : nullptr, o.input);
  // With face values the leaf numbers come from the faces and not from the names, so a pattern
  // without a match is no error then.
  if (pattern && !source.hasFaceValues && numbering.matchedByPattern == 0) {
    throw ImportError(kExitBadInput, o.input + ": --leaf-from '" + o.leafFrom + "' matches none of the names in the file; "
                                               "they are " + someNames(source.parts));
  }
  BuildSettings settings;
  settings.unit = o.unit;
  settings.up = o.up;
  settings.faceUp = o.faceUp;
  // The settings only borrow the table, so optics must live until buildCanopy returns; null means
  // that no table was given.
  settings.optics = optics ? &*optics : nullptr;
  settings.faceProperty = o.leafProperty;
  BuiltCanopy built = buildCanopy(source, numbering, settings, o.input);
  // This comes before the test for an empty canopy, whose message sends the reader to these
  // warnings.
  warnAboutBuild(o, source, numbering, built, err);
  if (built.facets.empty()) {
    throw ImportError(kExitBadInput, o.input + ": no facet is left to write (see the warnings above)");
  }

  std::vector<CanopyFacet>& facets = built.facets;
  // Taken from the built facets, so it is in the model's frame and dropped facets do not widen it.
  const Extent extent = extentOf(facets);
  warnAboutFrame(o, extent, err);
  const SimulationBox box = boxHolding(extent, o.periodX, o.periodY);
  // A count of 0 skips the block. The facets are only reported here: they stay in the vector and
  // are written to the file.
  if (const std::size_t outside = facetsOutside(facets, box)) {
    err << kPrefix << "warning: " << plural(outside, "facet reaches", "facets reach")
        << " beyond the box in x or y, which is narrower than the canopy: the model leaves them out of its table\n";
  }
  setLeafShapes(facets);
  if (o.depth != MeshOptions::Depth::None) {
    // The depth is leaf area per ground area, so the choice of ground scales it: the box's own
    // area, or the one from the options.
    setDepths(facets, o.depth == MeshOptions::Depth::Box ? box.groundArea() : o.groundArea);
  }

  // The whole text is made in memory first, so an exception while it is being formatted comes
  // before the output file is touched.
  std::ostringstream text;
  writeCanopyFile(text, facets, o.layout);
  // Both files are complete before either is moved into place.
  PendingFile canopy(o.output, text.str());
  std::optional<PendingFile> boxFile;
  if (!o.boxFile.empty()) boxFile.emplace(o.boxFile, boxLine(box));
  canopy.commit();
  if (boxFile) boxFile->commit();

  printSummary(o, facets, extent, box, out);
  if (o.layout == 4) {
    std::size_t mixed = 0;
    // The call also sets mixed, so it must come before the test below.
    const std::string lists = parameterListLines(facets, mixed);
    if (!lists.empty()) out << "for the parameter file (layout 4 takes leaf numbers 1 to 20 from these lists):\n" << lists;
    if (mixed > 0) {
      err << kPrefix << "warning: " << plural(mixed, "leaf number has", "leaf numbers have")
          << " facets of different optics; KtList and KrList give each its first facet's\n";
    }
  }
}

}  // namespace

// Returns the exit status and lets no standard exception out. ImportError is caught first because
// it carries its own status; other standard exceptions, such as those of std::regex, all end as
// kExitBadInput. A request for help returns before a mesh is read.
int runMeshImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const MeshOptions o = parseMeshOptions(args);
    if (o.help) {
      out << meshUsage();
      return 0;
    }
    importMesh(o, out, err);
  } catch (const ImportError& e) {
    err << kPrefix << e.what() << "\n";
    if (e.status() == kExitUsage) err << "Try 'canopyps-import mesh --help'.\n";
    return e.status();
  } catch (const std::exception& e) {
    err << kPrefix << e.what() << "\n";
    return kExitBadInput;
  }
  return 0;
}

}  // namespace canopyimport
