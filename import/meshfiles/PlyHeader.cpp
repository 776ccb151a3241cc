/*
 * Turns the text header of a PLY file into a format and an ordered list of elements with their
 * properties, and uses that description to judge files before their data is read. HeaderLines
 * hands out one line at a time split into words and keeps the line number for errors; the parsing
 * loop attaches each property to the latest element. The order of elements and properties is the
 * layout of the data, so callers read values in that sequence. One check multiplies counts by
 * smallest item sizes, and a separate lookup lists the scalar face properties.
 */
#include "import/meshfiles/PlyHeader.h"

#include <fstream>
#include <sstream>

#include "import/common/ImportError.h"

namespace canopyimport {

// With repeated names the first one wins.
int PlyElement::find(const std::string& wanted) const {
  for (std::size_t i = 0; i < properties.size(); ++i) {
    if (properties[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::size_t plySize(PlyType type) {
  switch (type) {
    case PlyType::Int8: case PlyType::UInt8: return 1;
    case PlyType::Int16: case PlyType::UInt16: return 2;
    case PlyType::Int32: case PlyType::UInt32: case PlyType::Float32: return 4;
    case PlyType::Float64: return 8;
  }
  return 4;
}

namespace {

// Both the old names (uchar, float) and the sized ones (uint8, float32).
bool parseType(const std::string& word, PlyType& type) {
  const struct {
    const char* a;
    const char* b;
    PlyType type;
  } names[] = {{"char", "int8", PlyType::Int8},      {"uchar", "uint8", PlyType::UInt8},
               {"short", "int16", PlyType::Int16},   {"ushort", "uint16", PlyType::UInt16},
               {"int", "int32", PlyType::Int32},     {"uint", "uint32", PlyType::UInt32},
               {"float", "float32", PlyType::Float32}, {"double", "float64", PlyType::Float64}};
  for (const auto& n : names) {
    if (word == n.a || word == n.b) {
      type = n.type;
      return true;
    }
  }
  return false;
}

struct HeaderLines {
  std::istream& in;
  const std::string& path;
  int number = 0;

  [[noreturn]] void fail(const std::string& problem) const {
    throw ImportError(kExitBadInput, path + ":" + std::to_string(number) + ": " + problem);
  }

  std::vector<std::string> next() {
    std::string line;
    if (!std::getline(in, line)) {
      ++number;
      fail("the PLY header ends before 'end_header'");
    }
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    return out;
  }
};

PlyProperty readProperty(const std::vector<std::string>& w, const HeaderLines& lines) {
  PlyProperty p;
  // The word count tells the two forms apart: 'property list uchar int vertex_indices' has five
  // words, with uchar as the count type and int as the item type.
  if (w.size() == 5 && w[1] == "list") {
    p.isList = true;
    if (!parseType(w[2], p.countType) || !parseType(w[3], p.type)) lines.fail("unknown type in '" + w[2] + " " + w[3] + "'");
    p.name = w[4];
  } else if (w.size() == 3) {
    if (!parseType(w[1], p.type)) lines.fail("unknown property type '" + w[1] + "'");
    p.name = w[2];
  } else {
    lines.fail("expected 'property TYPE NAME' or 'property list COUNT_TYPE TYPE NAME'");
  }
  return p;
}

}  // namespace

PlyHeader readPlyHeader(std::istream& in, const std::string& path) {
  HeaderLines lines{in, path};
  const std::vector<std::string> magic = lines.next();
  if (magic.size() != 1 || magic[0] != "ply") lines.fail("not a PLY file (it does not start with 'ply')");
  PlyHeader header;
  bool haveFormat = false;
  while (true) {
    const std::vector<std::string> w = lines.next();
    if (w.empty() || w[0] == "comment" || w[0] == "obj_info") continue;
    if (w[0] == "end_header") break;
    if (w[0] == "format") {
      if (w.size() != 3) lines.fail("expected 'format ascii|binary_little_endian|binary_big_endian 1.0'");
      if (w[1] == "ascii") {
        header.format = PlyFormat::Ascii;
      } else if (w[1] == "binary_little_endian") {
        header.format = PlyFormat::BinaryLittleEndian;
      } else if (w[1] == "binary_big_endian") {
        header.format = PlyFormat::BinaryBigEndian;
      } else {
        lines.fail("unknown PLY format '" + w[1] + "'");
      }
      haveFormat = true;
    } else if (w[0] == "element") {
      // The digit test also keeps out a minus sign, which extraction into an unsigned count would
      // accept and wrap to a huge number.
      if (w.size() != 3 || w[2].find_first_not_of("0123456789") != std::string::npos) {
        lines.fail("expected 'element NAME COUNT'");
      }
      PlyElement e;
      e.name = w[1];
      std::istringstream(w[2]) >> e.count;
      header.elements.push_back(e);
    } else if (w[0] == "property") {
      if (header.elements.empty()) lines.fail("a property before any element");
      header.elements.back().properties.push_back(readProperty(w, lines));
    } else {
      lines.fail("unknown header line '" + w[0] + "'");
    }
  }
  // The format field defaults to Ascii, so the flag is what tells a header without a format line.
  if (!haveFormat) lines.fail("the PLY header names no format");
  return header;
}

namespace {

// The fewest bytes an item of the element takes in a file of the format.
double smallestItem(const PlyElement& e, PlyFormat format) {
  double bytes = 0;
  // A list is charged for its count alone, since it may be empty: in binary, a face with a
  // uchar-counted list and an int property takes at least 1 + 4 = 5 bytes.
  for (const PlyProperty& p : e.properties) {
    // An ASCII value is a digit and a separator at least.
    bytes += format == PlyFormat::Ascii ? 2 : static_cast<double>(plySize(p.isList ? p.countType : p.type));
  }
  return bytes < 1 ? 1 : bytes;
}

}  // namespace

void requirePlyCountsFit(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string first;
  if (!std::getline(file, first) || (first != "ply" && first != "ply\r")) return;
  // Back to the start, because readPlyHeader checks the magic line itself and counts lines from
  // it.
  file.seekg(0);
  const PlyHeader header = readPlyHeader(file, path);
  const std::streamoff start = file.tellg();
  file.seekg(0, std::ios::end);
  const double left = static_cast<double>(file.tellg() - start);
  double needed = 0;
  for (const PlyElement& e : header.elements) {
    // The sum runs in doubles, so a huge count cannot wrap round. Binary example: 1000 vertices of
    // three floats need 12000 bytes, and 2000 faces with just a uchar-counted list bring it to
    // 14000; a file with 13000 left is refused at the face element.
    needed += static_cast<double>(e.count) * smallestItem(e, header.format);
    if (needed <= left) continue;
    std::ostringstream m;
    m << path << ": element '" << e.name << "' claims " << e.count << " items, which with the elements before it "
      << "need at least " << needed << " bytes, but the file holds " << left
      << " bytes after its header (a header that does not belong to its data)";
    throw ImportError(kExitBadInput, m.str());
  }
}

std::vector<std::string> plyFaceNumberProperties(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> names;
  try {
    // A file that cannot be opened also throws here, on its first line, and ends in the empty
    // answer.
    const PlyHeader header = readPlyHeader(file, path);
    for (const PlyElement& e : header.elements) {
      if (e.name != "face") continue;
      for (const PlyProperty& p : e.properties) {
        if (!p.isList) names.push_back(p.name);
      }
    }
  } catch (const ImportError&) {
    // Not a header this reader knows: Assimp read the file, and there is no
    // face property to point out.
    return {};
  }
  return names;
}

}  // namespace canopyimport
