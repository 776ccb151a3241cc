#pragma once
// The leaf number of every part of a mesh: an organ's number when one of
// its names names an organ, the number a pattern (--leaf-from) takes from
// one of its names, or else the leaves in object order (1, 2, ...).

#include <cstddef>
#include <string>
#include <vector>

#include "import/parts/LeafPattern.h"
#include "import/parts/OrganTable.h"
#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

struct PartNumber {
  bool kept = false;  // false: neither an organ nor a match of the pattern; its faces are dropped
  int number = 0;
};

struct LeafNumbering {
  std::vector<PartNumber> parts;      // one per MeshPart
  std::size_t matchedByPattern = 0;   // parts whose number came from the pattern
  std::vector<std::string> unmatched; // a name of each part that was dropped (its first, or "(unnamed)")
};

// The names of each part are tried nearest first; the first that is an
// organ or matches the pattern decides. The pattern is searched for anywhere
// in a name, and its first capture group must then be a whole number
// (negative numbers are non-leaf organs). Without a pattern, the objects
// that are not organs are numbered 1, 2, ... in file order (all parts of an
// object share its number). Throws ImportError (bad input) naming `path`
// when a capture is not a whole number.
LeafNumbering numberParts(const std::vector<MeshPart>& parts, const OrganTable& organs, const LeafPattern* leafFrom,
                          const std::string& path);

// The leaf number a PLY face property holds; throws ImportError (bad
// input) naming `path` and the face when it is not a whole number.
int leafNumberOfFaceValue(double value, std::size_t triangle, const std::string& property, const std::string& path);

}  // namespace canopyimport
