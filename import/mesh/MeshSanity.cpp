/*
 * Judges whether an import makes sense as a plant and tells the user which option to change if it
 * does not. One check is fatal: requireLeafFacets() throws when no facet carries a leaf number
 * above 0. The others write at most one warning each to `err` and leave the canopy as it is,
 * working from the extent, the leaf sizes, the slant of the leaf facets or the property names of a
 * PLY file. The size checks share a bound: warnAboutLeafSize() stays silent above the height at
 * which warnAboutSize() speaks.
 */
#include "import/mesh/MeshSanity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "import/canopy/LeafShape.h"
#include "import/common/ImportError.h"
#include "import/mesh/MeshReport.h"
#include "import/meshfiles/PlyFaceProperty.h"
#include "import/meshfiles/PlyHeader.h"

namespace canopyimport {

namespace {

const char* const kWarning = "canopyps-import: warning: ";

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isGltf(const std::string& path) { return endsWith(path, ".gltf") || endsWith(path, ".glb"); }

std::string lower(std::string s) {
  // std::tolower is undefined for negative values other than EOF, and a plain char outside ASCII
  // can be negative, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name of a part that settled its number as an organ, and how.
std::string organName(const MeshPart& part, const OrganTable& organs) {
  for (const std::string& name : part.names) {
    if (organs.numberOf(name)) return "'" + name + "'";
  }
  // Not an organ's name: the pattern gave it a number of 0 or below.
  return (part.names.empty() ? std::string("(unnamed)") : "'" + part.names.front() + "'") + " by --leaf-from";
}

// "'stem' (6 faces, number 0), ..." for the parts kept with a non-leaf
// number, eight at most.
std::string organList(const MeshSource& source, const LeafNumbering& numbering, const OrganTable& organs) {
  std::vector<std::size_t> faces(source.parts.size(), 0);
  // t.part indexes source.parts, and numbering.parts below is read with the same index, so the two
  // lists must run in step.
  for (const MeshTriangle& t : source.triangles) ++faces[static_cast<std::size_t>(t.part)];
  std::map<std::pair<std::string, int>, std::size_t> byName;
  std::vector<std::pair<std::string, int>> order;
  for (std::size_t p = 0; p < source.parts.size(); ++p) {
    const PartNumber& n = numbering.parts[p];
    if (!n.kept || n.number > 0 || faces[p] == 0) continue;
    const std::pair<std::string, int> key{organName(source.parts[p], organs), n.number};
    // byName adds up parts of the same name and number, while `order` keeps them as first met,
    // since the map would sort them. Two 'stem' parts of 4 and 2 faces with number 0 give "'stem'
    // (6 faces, number 0)".
    if (byName.emplace(key, 0).second) order.push_back(key);
    byName[key] += faces[p];
  }
  std::string list;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k == 8) return list + ", ...";
    const std::size_t n = byName[order[k]];
    list += (k ? ", " : "") + order[k].first + " (" + std::to_string(n) + (n == 1 ? " face" : " faces") + ", number " +
            std::to_string(order[k].second) + ")";
  }
  return list;
}

// The unit among m, cm and mm that makes the canopy's size `acrossCm` (read
// in `unit`) nearest a plant's of 50 cm; `unit` itself when no other does.
LengthUnit likelyUnit(double acrossCm, LengthUnit unit) {
  const double inFileUnits = acrossCm / centimetresPer(unit);
  LengthUnit best = unit;
  double bestScore = HUGE_VAL;
  for (LengthUnit u : {LengthUnit::Metre, LengthUnit::Centimetre, LengthUnit::Millimetre}) {
    // Distance in powers of ten, so ten times too large and ten times too small weigh the same. A
    // canopy 0.6 cm across read in centimetres scores 1.92 as it is, 0.08 as metres (60 cm) and
    // 2.92 as millimetres, so metres win. A size of 0 scores infinity for each unit, which is not
    // below HUGE_VAL, and `best` stays `unit`.
    const double score = std::fabs(std::log10(inFileUnits * centimetresPer(u) / 50));
    if (score < bestScore) {
      bestScore = score;
      best = u;
    }
  }
  return best;
}

const char* unitWord(LengthUnit u) {
  switch (u) {
    case LengthUnit::Metre:
      return "metres";
    case LengthUnit::Millimetre:
      return "millimetres";
    case LengthUnit::Centimetre:
      break;
  }
  return "centimetres";
}

const char* unitOption(LengthUnit u) {
  switch (u) {
    case LengthUnit::Metre:
      return "m";
    case LengthUnit::Millimetre:
      return "mm";
    case LengthUnit::Centimetre:
      break;
  }
  return "cm";
}

std::string upCheck(const MeshOptions& o) {
  return std::string("Check --up too: the file's up axis is read as ") + (o.up == UpAxis::Y ? "y" : "z") +
         (o.upGiven ? "" : " (the default)");
}

}  // namespace

void requireLeafFacets(const MeshOptions& o, const MeshSource& source, const LeafNumbering& numbering,
                       const OrganTable& organs, const std::vector<CanopyFacet>& facets) {
  for (const CanopyFacet& f : facets) {
    if (f.leaf > 0) return;
  }
  std::string what;
  if (source.hasFaceValues) {
    what = "every face's '" + o.leafProperty + "' is 0 or below";
  } else {
    // This hint stands for --organs none: no organ name can then claim a part, so the number
    // itself has to change.
    std::string hint = "give the leaves numbers above 0";
    if (o.organsFile.empty()) {
      hint =
          "name the leaves apart from the organs (the built-in ones: stem, petiole, branch, pod, fruit, flower), "
          "or give --organs";
    } else if (o.organsFile != "none") {
      hint = "name the leaves apart from the organs of " + o.organsFile;
    }
    what = "what is left matched as organs: " + organList(source, numbering, organs) + "; " + hint;
  }
  throw ImportError(kExitBadInput, o.input +
                                       ": no facet is a leaf (a leaf number above 0), so the model would find "
                                       "no photosynthesis in it: " +
                                       what);
}

bool warnAboutSize(const MeshOptions& o, const Extent& e, std::ostream& err) {
  const std::string w = kWarning + o.input + ": ";
  double across = 0;
  for (int k = 0; k < 3; ++k) across = std::max(across, e.hi[k] - e.lo[k]);
  const double height = e.hi[2] - e.lo[2];
  const LengthUnit likely = likelyUnit(across, o.unit);
  const std::string readAs = std::string("read as ") + unitWord(o.unit) + ", the canopy is ";
  const std::string unitHint =
      likely == o.unit ? std::string("is --units right?")
                       : std::string("is the file in ") + unitWord(likely) + " (--units " + unitOption(likely) + ")?";
  if (across < kSmallestPlant) {
    err << w << readAs << "only " << numberText(across) << " cm across (" << numberText(height)
        << " cm tall), smaller than any plant: " << unitHint << " " << upCheck(o) << "\n";
    return true;
  }
  if (height > kTallestPlant) {
    err << w << readAs << numberText(height / 100) << " m tall, taller than a plant of " << kTallestPlant / 100
        << " m: " << unitHint << " " << upCheck(o) << "\n";
    return true;
  }
  // The bounds below question only the default unit, centimetres; a unit the user gave is taken at
  // its word, and warnAboutFrame() speaks for glTF. Heights over kTallestPlant have returned
  // already, so a size over 5000 here is a horizontal one.
  if (o.unitGiven || isGltf(o.input)) return false;
  // A plant under 2 cm or a plot over 50 m is more likely a unit mistake.
  if (across < 2) {
    err << w << "read as centimetres, the canopy is only " << numberText(across)
        << " cm across: is the file in metres (--units m)?\n";
  } else if (across > 5000) {
    err << w << "read as centimetres, the canopy is " << numberText(across)
        << " cm across: is the file in millimetres (--units mm)?\n";
  } else {
    return false;
  }
  return true;
}

void warnAboutLeafSize(const MeshOptions& o, const Extent& e, const std::vector<CanopyFacet>& facets,
                       std::ostream& err) {
  const double height = e.hi[2] - e.lo[2];
  // The negated test also returns for a height that is not a number.
  if (!(height > kTallPlant) || height > kTallestPlant) return;
  const std::vector<LeafSize> leaves = leafSizes(facets);
  double area = 0, lengthSquared = 0, largest = 0;
  for (const LeafSize& leaf : leaves) {
    area += leaf.area;
    lengthSquared += leaf.length * leaf.length;
    largest = std::max(largest, leaf.area);
  }
  const double mean = leaves.empty() ? 0 : area / static_cast<double>(leaves.size());
  // Comparing the sums weighs each leaf's shape by its area, so a few small blades do not hide
  // many large broad leaves. Leaves 60 cm long of 3000 cm2 give 3600 against 12000 and count as
  // broad; blades 200 cm long of the same area give 40000 and do not.
  if (!(mean > kLargeLeaf) || !(lengthSquared < kBroadLeaf * area)) return;
  const std::string hint = o.unit == LengthUnit::Centimetre ? std::string("is the file in millimetres (--units mm)?")
                                                            : std::string("is --units right?");
  err << kWarning << o.input << ": read as " << unitWord(o.unit) << ", the canopy is " << numberText(height / 100)
      << " m tall and its " << leaves.size() << (leaves.size() == 1 ? " leaf is" : " leaves are") << " broad, "
      << numberText(std::round(mean)) << " cm2 on average (the largest " << numberText(std::round(largest))
      << " cm2), larger than the leaves of any crop that tall (maize, sugarcane and banana bear long blades): "
      << hint << "\n";
}

void warnAboutLyingPlant(const MeshOptions& o, const Extent& e, const std::vector<CanopyFacet>& facets,
                         std::ostream& err) {
  if (o.upGiven || isGltf(o.input)) return;
  const double wide = std::max(e.hi[0] - e.lo[0], e.hi[1] - e.lo[1]);
  const double height = e.hi[2] - e.lo[2];
  // A canopy 90 cm wide and 50 cm tall goes on, as 90 is over 75; one 70 cm wide stops here.
  if (!(wide > kLyingShape * height)) return;
  double area = 0, upward = 0;
  for (const CanopyFacet& f : facets) {
    if (f.leaf <= 0) continue;
    const Vec3 n = cross(f.v[1] - f.v[0], f.v[2] - f.v[0]);  // twice the area, along the normal
    // Both sums carry the same factor of two, so it drops out of upward / area, the area-weighted
    // mean of |cos|. fabs makes the winding of a facet irrelevant.
    area += length(n);
    upward += std::fabs(n.z);
  }
  // Without leaf area there is no mean to judge, and the division in the message would be by zero.
  if (!(area > 0) || upward >= 0.5 * area) return;
  err << kWarning << o.input << ": the canopy is " << numberText(wide) << " cm wide but " << numberText(height)
      << " cm tall, and its leaves face sideways more than up (mean |cos| of their normals to +z "
      << numberText(std::round(100 * upward / area) / 100)
      << "): is the plant lying on its side? Give the file's up axis with --up (y for most digitisers and Blender; "
         "--up z keeps the file as it is read), and its unit with --units (read as "
      << unitWord(o.unit) << ")\n";
}

bool looksLikeLeafNumber(const std::string& property) {
  const std::string name = lower(property);
  // Substrings of the lower-cased name, so "Leaf_ID" matches through "leaf".
  for (const char* part : {"leaf", "organ", "label", "segment", "instance"}) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

void warnAboutUnreadFaceProperty(const MeshOptions& o, std::ostream& err) {
  // Giving --leaf-property settles the question whatever it names, and the face properties are
  // asked for only once isPlyFile() has accepted the file.
  if (!o.leafProperty.empty() || !isPlyFile(o.input)) return;
  std::vector<std::string> names;
  for (const std::string& name : plyFaceNumberProperties(o.input)) {
    if (looksLikeLeafNumber(name)) names.push_back(name);
  }
  if (names.empty()) return;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "'" : ", '") + name + "'";
  // All matching names go into one warning, and the first of them is the one suggested.
  err << kWarning << o.input << ": its faces carry " << (names.size() == 1 ? "a property " : "the properties ") << list
      << ", which " << (names.size() == 1 ? "looks" : "look")
      << " like a leaf number, but only --leaf-property reads one: without it the file is one object, and every facet "
         "(stems too) is leaf 1; give --leaf-property "
      << names.front() << "\n";
}

}  // namespace canopyimport
