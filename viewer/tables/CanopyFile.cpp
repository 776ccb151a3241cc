/*
 * Turns a canopy model file into the same FacetTable that a result table gives, but without hours.
 * parseCanopyFile takes one facet per line, lets the first facet line fix the layout for the rest,
 * and computes each area from the vertices. readFacetsOrCanopy looks at the first non-blank line
 * to choose between this parser and parseFacetTable, then rewinds so that the chosen one reads
 * from the start.
 */
#include "viewer/tables/CanopyFile.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

constexpr std::size_t kLeafColumns = 16;
constexpr std::size_t kVertexColumns = 9;

std::vector<std::string> blankSeparated(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The caller has already checked the word count: at least 9 for the vertices, 16 when leafColumns
// is set. w[12] is passed over, which leaves SPAD at 0.
FacetRecord readFacetLine(const std::vector<std::string>& w, bool leafColumns, const std::string& place) {
  FacetRecord f;
  for (int i = 0; i < 3; ++i) {
    f.v[i].x = parseReal(w[3 * i], place, "x" + std::to_string(i + 1));
    f.v[i].y = parseReal(w[3 * i + 1], place, "y" + std::to_string(i + 1));
    f.v[i].z = parseReal(w[3 * i + 2], place, "z" + std::to_string(i + 1));
  }
  if (!leafColumns) return f;
  const double leaf = parseReal(w[9], place, "leaf number");
  // The bound of 2e9 keeps the cast below within a 32-bit int, which ends at 2147483647.
  if (leaf != std::floor(leaf) || std::fabs(leaf) > 2e9) {
    throw ViewerError(kExitBadInput, place + ": column 10 (leaf number) must be a whole number, found " + w[9]);
  }
  f.leafID = static_cast<int>(leaf);
  f.leafL = parseReal(w[10], place, "leafL");
  f.pos = parseReal(w[11], place, "pos");
  f.Kt = parseReal(w[13], place, "Kt");
  f.Kr = parseReal(w[14], place, "Kr");
  f.NpArea = parseReal(w[15], place, "NpArea");
  return f;
}

}  // namespace

FacetTable parseCanopyFile(std::istream& in, const std::string& name) {
  FacetTable table;
  std::string line;
  int lineNumber = 0;
  bool decided = false, leafColumns = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.size() < 4 || isBlankLine(line)) continue;
    const std::vector<std::string> words = blankSeparated(line);
    const std::string place = where(name, lineNumber);
    if (!decided) {
      leafColumns = words.size() >= kLeafColumns;
      decided = true;
    }
    const std::size_t needed = leafColumns ? kLeafColumns : kVertexColumns;
    // In the vertex layout, lines of 9 to 15 words pass and the extra words are ignored, but 16 or
    // more would mean that the layout changes midway.
    if (words.size() < needed || (!leafColumns && words.size() >= kLeafColumns)) {
      throw ViewerError(kExitBadInput, place + ": expected " + std::to_string(needed) + " numbers as on the first " +
                                           "facet line, found " + std::to_string(words.size()));
    }
    FacetRecord f = readFacetLine(words, leafColumns, place);
    const Vertex& a = f.v[0];
    const Vertex& b = f.v[1];
    const Vertex& c = f.v[2];
    // Half the length of the cross product of two edges is the area: (0,0,0), (2,0,0), (0,3,0)
    // give the normal (0,0,6) and 3 cm2.
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    f.facetS = 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
    table.facets.push_back(f);
  }
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  if (table.facets.empty()) throw ViewerError(kExitBadInput, name + ": the canopy file holds no facet");
  return table;
}

FacetTable readFacetsOrCanopy(const std::string& path) {
  std::ifstream file;
  openTable(path, "a canopy file or a facet result table", file);
  std::string first;
  while (std::getline(file, first) && isBlankLine(first)) {
  }
  const std::vector<std::string> words = blankSeparated(first);
  const bool resultTable = !words.empty() && words[0] == "x1";
  // The search for the first line may have run into the end of the file, and seekg fails while
  // failbit is set.
  file.clear();
  file.seekg(0);
  return resultTable ? parseFacetTable(file, path) : parseCanopyFile(file, path);
}

}  // namespace viewer
