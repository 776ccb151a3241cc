/*
 * Parses a PLY file's data section element by element and turns it into triangles that carry one
 * chosen number per face. The reading function first runs the size and memory checks on the path,
 * then opens the stream and lets the header parser leave it at the first data byte. From there
 * PlyBody pulls the properties in header order through PlyValues, which decodes text or bytes into
 * doubles. The stream position is the shared state: a value skipped or read at the wrong width
 * would shift everything after it. Vertices gather in a local list that later faces index.
 */
#include "import/meshfiles/PlyFaceProperty.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include "import/common/ImportError.h"
#include "import/meshfiles/MeshMemory.h"
#include "import/meshfiles/PlyHeader.h"

namespace canopyimport {

namespace {

// Reads the values of the data section one at a time, whatever the format.
class PlyValues {
 public:
  PlyValues(std::istream& in, PlyFormat format) : in_(in), format_(format) {}

  // False at the end of the file or on text that is not a number.
  bool read(PlyType type, double& value) {
    if (format_ == PlyFormat::Ascii) return readText(value);
    unsigned char bytes[8];
    const std::size_t n = plySize(type);
    if (!in_.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n))) return false;
    if (format_ == PlyFormat::BinaryBigEndian) {
      // Mirrors the bytes in place, so one little-endian decoder serves both binary formats; a
      // one-byte value makes no swap.
      for (std::size_t i = 0; i < n / 2; ++i) std::swap(bytes[i], bytes[n - 1 - i]);
    }
    value = fromLittleEndian(bytes, type);
    return true;
  }

 private:
  bool readText(double& value) {
    std::string word;
    if (!(in_ >> word)) return false;
    const char* begin = word.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The whole word must be consumed, so '12' passes while '12x' counts as no number.
    return end != begin && *end == '\0';
  }

  static double fromLittleEndian(const unsigned char* b, PlyType type) {
    std::uint64_t bits = 0;
    // Starts at the highest byte, so 34 12 (hex) becomes 0x1234 whatever the host's byte order.
    // The narrowing casts below restore the sign: an Int16 stored as FE FF is 0xFFFE here and
    // comes out as -2.
    for (std::size_t i = plySize(type); i-- > 0;) bits = (bits << 8) | b[i];
    switch (type) {
      case PlyType::Int8: return static_cast<std::int8_t>(bits);
      case PlyType::UInt8: return static_cast<std::uint8_t>(bits);
      case PlyType::Int16: return static_cast<std::int16_t>(bits);
      case PlyType::UInt16: return static_cast<std::uint16_t>(bits);
      case PlyType::Int32: return static_cast<std::int32_t>(bits);
      case PlyType::UInt32: return static_cast<std::uint32_t>(bits);
      case PlyType::Float32: {
        const std::uint32_t word = static_cast<std::uint32_t>(bits);
        float f = 0;
        std::memcpy(&f, &word, sizeof f);
        return f;
      }
      case PlyType::Float64: {
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
    }
    return 0;
  }

  std::istream& in_;
  PlyFormat format_;
};

// A list longer than this is taken for a damaged file rather than a polygon.
constexpr double kMaxListLength = 1 << 20;

struct PlyBody {
  const std::string& path;
  PlyValues values;

  [[noreturn]] void fail(const PlyElement& e, std::size_t index, const std::string& problem) const {
    throw ImportError(kExitBadInput, path + ": " + e.name + " " + std::to_string(index + 1) + " of " +
                                         std::to_string(e.count) + ": " + problem);
  }

  // One element: each scalar property's value (NaN for lists), and the items
  // of the list property `wantedList` (if any) in `list`.
  void readElement(const PlyElement& e, std::size_t index, int wantedList, std::vector<double>& scalars,
                   std::vector<double>& list) {
    scalars.assign(e.properties.size(), NAN);
    list.clear();
    for (std::size_t p = 0; p < e.properties.size(); ++p) {
      const PlyProperty& prop = e.properties[p];
      double v = 0;
      if (!values.read(prop.isList ? prop.countType : prop.type, v)) fail(e, index, "the file ends or holds no number here");
      if (!prop.isList) {
        scalars[p] = v;
        continue;
      }
      // Written as a negated range so that NaN, which ASCII text can spell, fails too. It has to
      // run before the cast to size_t below, which is undefined for NaN or for numbers out of
      // range.
      if (!(v >= 0 && v <= kMaxListLength) || v != std::floor(v)) fail(e, index, "a list of " + std::to_string(v) + " items");
      for (std::size_t k = 0; k < static_cast<std::size_t>(v); ++k) {
        double item = 0;
        if (!values.read(prop.type, item)) fail(e, index, "the file ends inside the list '" + prop.name + "'");
        // Items of other lists are still read, to bring the stream to the next property; a
        // wantedList of -1 matches none of them.
        if (static_cast<int>(p) == wantedList) list.push_back(item);
      }
    }
  }
};

int vertexIndexProperty(const PlyElement& face) {
  for (const char* name : {"vertex_indices", "vertex_index"}) {
    const int p = face.find(name);
    if (p >= 0 && face.properties[p].isList) return p;
  }
  return -1;
}

std::string propertyNames(const PlyElement& e) {
  std::string names;
  for (const PlyProperty& p : e.properties) names += (names.empty() ? "" : ", ") + p.name;
  return names.empty() ? "none" : names;
}

}  // namespace

bool isPlyFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string first;
  // Binary mode keeps the carriage return of a CRLF file, hence the second spelling. A file that
  // cannot be opened gives false.
  return std::getline(file, first) && (first == "ply" || first == "ply\r");
}

MeshSource readPlyWithFaceProperty(const std::string& path, const std::string& property) {
  // Goes before the memory estimate, so that a header claiming impossible counts is reported as
  // such and not as a lack of memory.
  requirePlyCountsFit(path);
  requireMemoryForMesh(path);
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) throw ImportError(kExitBadInput, path + ": cannot open the mesh file: " + std::strerror(errno));
  const PlyHeader header = readPlyHeader(file, path);

  MeshSource source;
  source.parts.emplace_back();
  source.hasFaceValues = true;
  std::vector<Vec3> vertices;
  bool sawFaces = false;
  PlyBody body{path, PlyValues(file, header.format)};
  std::vector<double> scalars, list;
  for (const PlyElement& e : header.elements) {
    const bool isVertex = e.name == "vertex", isFace = e.name == "face";
    const int x = e.find("x"), y = e.find("y"), z = e.find("z");
    if (isVertex && (x < 0 || y < 0 || z < 0)) {
      throw ImportError(kExitBadInput, path + ": the vertex element has no x, y and z properties");
    }
    const int indices = isFace ? vertexIndexProperty(e) : -1;
    const int wanted = isFace ? e.find(property) : -1;
    if (isFace && indices < 0) throw ImportError(kExitBadInput, path + ": the face element has no vertex_indices list");
    if (isFace && (wanted < 0 || e.properties[wanted].isList)) {
      throw ImportError(kExitBadInput, path + ": the faces have no property '" + property +
                                           "' (a number per face); their properties: " + propertyNames(e));
    }
    // Set from the declaration, so a face element with a count of 0 passes and yields no
    // triangles.
    sawFaces = sawFaces || isFace;
    for (std::size_t i = 0; i < e.count; ++i) {
      // Elements of other names are read as well and dropped, since the data has no markers to
      // skip by.
      body.readElement(e, i, indices, scalars, list);
      if (isVertex) vertices.push_back({scalars[x], scalars[y], scalars[z]});
      if (!isFace) continue;
      if (list.size() < 3) {
        ++source.pointsAndLines;
        continue;
      }
      for (double index : list) {
        // Compared with the vertices read so far, so a polygon stored ahead of its vertices fails
        // here.
        if (!(index >= 0 && index < static_cast<double>(vertices.size()))) {
          body.fail(e, i, "vertex index " + std::to_string(static_cast<long long>(index)) + " is not one of the " +
                              std::to_string(vertices.size()) + " vertices before it");
        }
      }
      // A list of 4 5 6 7 gives (4, 5, 6) and (4, 6, 7): n corners make n - 2 triangles, each with
      // the face's value.
      for (std::size_t k = 1; k + 1 < list.size(); ++k) {
        MeshTriangle t;
        t.v[0] = vertices[static_cast<std::size_t>(list[0])];
        t.v[1] = vertices[static_cast<std::size_t>(list[k])];
        t.v[2] = vertices[static_cast<std::size_t>(list[k + 1])];
        t.faceValue = scalars[wanted];
        source.triangles.push_back(t);
      }
    }
  }
  if (!sawFaces) throw ImportError(kExitBadInput, path + ": the PLY file has no face element");
  return source;
}

}  // namespace canopyimport
