#pragma once
// The header of a PLY file: its format and its elements with their
// properties. Read by the importer's own small PLY reader, which exists
// because Assimp drops face properties it does not know (such as a leaf
// number per face).

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace canopyimport {

enum class PlyFormat { Ascii, BinaryLittleEndian, BinaryBigEndian };
enum class PlyType { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

struct PlyProperty {
  std::string name;
  PlyType type = PlyType::Float32;  // of the value, or of the items of a list
  bool isList = false;
  PlyType countType = PlyType::UInt8;  // of a list's item count
};

struct PlyElement {
  std::string name;
  std::size_t count = 0;
  std::vector<PlyProperty> properties;

  // Index of the property called `name`, or -1.
  int find(const std::string& name) const;
};

struct PlyHeader {
  PlyFormat format = PlyFormat::Ascii;
  std::vector<PlyElement> elements;
};

// Bytes of one value of the type in a binary file.
std::size_t plySize(PlyType type);

// Reads the header up to and including "end_header", leaving `in` at the
// first byte of the data. Throws ImportError (bad input) "path:line: ...".
PlyHeader readPlyHeader(std::istream& in, const std::string& path);

// Refuses (ImportError, bad input) a PLY file at `path` whose elements claim
// more items than the bytes after its header could hold, each item at
// least its properties' smallest size (one byte when it has none: a line of
// an ASCII file). Reading such a file would run on for a count no file
// holds, or ask for memory no machine has. Files that are no PLY pass.
void requirePlyCountsFit(const std::string& path);

// The names of the scalar properties of the face element of the PLY file at
// `path` (a number per face, such as a leaf number); empty when the file is
// no PLY file, its header cannot be read, or its faces have none.
std::vector<std::string> plyFaceNumberProperties(const std::string& path);

}  // namespace canopyimport
