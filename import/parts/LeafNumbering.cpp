/*
 * Settles which leaf number, if there is one, the faces of a mesh part take. numberParts asks
 * decide about one part after another; decide walks the part's names and stops at the first that
 * is an organ or matches the pattern. A part left undecided is numbered by its object when there
 * is no pattern, and dropped when there is one. leafNumberOfFaceValue stands apart and turns a
 * face property into a leaf number.
 */
#include "import/parts/LeafNumbering.h"

#include <climits>
#include <cmath>
#include <map>
#include <sstream>

#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

namespace {

enum class Decision { None, Organ, Pattern };

struct Decided {
  Decision how = Decision::None;
  int number = 0;
};

Decided decide(const MeshPart& part, const OrganTable& organs, const LeafPattern* leafFrom, const std::string& path) {
  for (const std::string& name : part.names) {
    if (const std::optional<int> organ = organs.numberOf(name)) return {Decision::Organ, *organ};
    // Without a pattern the search goes on, since a later name may still be an organ.
    if (leafFrom == nullptr) continue;
    std::string group;
    if (!leafFrom->firstGroup(name, group)) continue;
    int number = 0;
    if (!readInteger(group, number)) {
      throw ImportError(kExitBadInput, path + ": --leaf-from took '" + group + "' from the name '" + name +
                                           "', which is not a whole number");
    }
    return {Decision::Pattern, number};
  }
  return {};
}

}  // namespace

LeafNumbering numberParts(const std::vector<MeshPart>& parts, const OrganTable& organs, const LeafPattern* leafFrom,
                          const std::string& path) {
  LeafNumbering out;
  std::map<int, int> numberOfObject;  // leaves in object order, when there is no pattern
  for (const MeshPart& part : parts) {
    const Decided d = decide(part, organs, leafFrom, path);
    PartNumber n;
    if (d.how != Decision::None) {
      n = {true, d.number};
      out.matchedByPattern += d.how == Decision::Pattern;
    } else if (leafFrom == nullptr) {
      // emplace leaves an object already in the map as it was, so its later parts get its first
      // number: objects 7, 7, 9 give 1, 1, 2.
      const int next = static_cast<int>(numberOfObject.size()) + 1;
      n = {true, numberOfObject.emplace(part.object, next).first->second};
    } else {
      out.unmatched.push_back(part.names.empty() ? "(unnamed)" : part.names.front());
    }
    out.parts.push_back(n);
  }
  return out;
}

int leafNumberOfFaceValue(double value, std::size_t triangle, const std::string& property, const std::string& path) {
  // NaN is refused as well, being unequal to its own floor. The range test must precede the cast,
  // which is undefined for a value outside int.
  if (value != std::floor(value) || value < INT_MIN || value > INT_MAX) {
    std::ostringstream s;
    s << path << ": triangle " << triangle + 1 << " (faces cut into triangles, in file order): face property '" << property << "' is " << value
      << ", not a whole leaf number";
    throw ImportError(kExitBadInput, s.str());
  }
  return static_cast<int>(value);
}

}  // namespace canopyimport
