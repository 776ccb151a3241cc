#include "import/meshfiles/MeshMemory.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/common/ImportError.h"
#include "import/meshfiles/PlyFaceProperty.h"
#include "import/meshfiles/PlyHeader.h"
#include "shared/MemoryLeft.h"

namespace canopyimport {

namespace {

// Per vertex: Assimp's copy and the reader's list of positions. Per
// triangle: Assimp's face with its index array, the triangle as read (three
// positions in double precision), the canopy facet with its leaf columns,
// the search that joins a leaf's facets, and its line of text, built whole
// before it is written. Measured under a limit of the process's memory, a
// mesh of half a million triangles and as many vertices needs about
// 0.21 GB (a binary PLY of 12.5 MB) to 0.22 GB (an OBJ of 24 MB) besides
// the program itself; these costs count a little less, so that an import
// the estimate refuses would not have fitted.
constexpr double kBytesPerVertex = 40;
constexpr double kBytesPerTriangle = 340;

bool endsWithNoCase(const std::string& path, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (path.size() < n) return false;
  for (std::size_t k = 0; k < n; ++k) {
    const char a = path[path.size() - n + k];
    if ((a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) != tail[k]) return false;
  }
  return true;
}

// The words of a line after its first, by hand: a string stream per face
// line would cost more than the rest of the count.
double wordsAfterFirst(const std::string& line) {
  double n = -1;
  bool inWord = false;
  for (const char c : line) {
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (!blank && !inWord) ++n;
    inWord = !blank;
  }
  return n;
}

MeshCounts objCounts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  MeshCounts c;
  for (std::string line; std::getline(file, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || start + 1 >= line.size()) continue;
    const char kind = line[start];
    const char next = line[start + 1];
    if (next != ' ' && next != '\t') continue;
    if (kind == 'v') {
      c.vertices += 1;
    } else if (kind == 'f') {
      const double corners = wordsAfterFirst(line.substr(start));
      if (corners >= 3) c.triangles += corners - 2;
    }
  }
  c.known = true;
  return c;
}

MeshCounts plyCounts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const PlyHeader header = readPlyHeader(file, path);
  MeshCounts c;
  for (const PlyElement& e : header.elements) {
    if (e.name == "vertex") c.vertices += static_cast<double>(e.count);
    if (e.name == "face") c.triangles += static_cast<double>(e.count);
  }
  c.known = true;
  return c;
}

// A binary STL: an 80-byte header, a 4-byte count, 50 bytes a triangle. An
// ASCII one is counted by its 'facet' lines.
MeshCounts stlCounts(const std::string& path, double fileBytes) {
  std::ifstream file(path, std::ios::binary);
  char head[84] = {};
  MeshCounts c;
  if (file.read(head, sizeof head)) {
    std::uint32_t count = 0;
    std::memcpy(&count, head + 80, sizeof count);
    if (84 + 50 * static_cast<double>(count) == fileBytes) {
      c.triangles = count;
      c.vertices = 3 * c.triangles;
      c.known = true;
      return c;
    }
  }
  file.clear();
  file.seekg(0);
  for (std::string line; std::getline(file, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 6, "facet ") == 0) c.triangles += 1;
  }
  c.vertices = 3 * c.triangles;
  c.known = true;
  return c;
}

}  // namespace

MeshCounts countMeshElements(const std::string& path) {
  std::error_code failed;
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path, failed));
  if (failed) return MeshCounts();
  if (isPlyFile(path)) return plyCounts(path);
  if (endsWithNoCase(path, ".obj")) return objCounts(path);
  if (endsWithNoCase(path, ".stl")) return stlCounts(path, fileBytes);
  return MeshCounts();
}

double meshImportBytes(const MeshCounts& counts, double fileBytes) {
  return fileBytes + counts.vertices * kBytesPerVertex + counts.triangles * kBytesPerTriangle;
}

void requireMemoryForMesh(const std::string& path) {
  const MeshCounts counts = countMeshElements(path);
  if (!counts.known) return;
  std::error_code ignored;
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path, ignored));
  const double needed = meshImportBytes(counts, fileBytes);
  const MemoryLeft memory = memoryLeft();
  if (needed <= memory.bytes()) return;
  std::ostringstream m;
  m.precision(12);
  m << path << ": importing the mesh needs about " << gigabytesText(needed) << " (" << counts.triangles
    << " triangles and " << counts.vertices << " vertices), more than the " << gigabytesText(memory.bytes()) << " "
    << (memory.limitedByProcess() ? "the process's memory limit leaves (ulimit -v)" : "available on this machine")
    << ": split it into parts and import each (one file a plant), or raise the limit";
  throw ImportError(kExitBadInput, m.str());
}

}  // namespace canopyimport
