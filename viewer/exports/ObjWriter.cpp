/*
 * Sorts facet indexes into leaf groups in one pass, then writes group after group, numbering
 * vertices in a single run through the file.
 */
#include "viewer/exports/ObjWriter.h"

#include <charconv>
#include <map>
#include <vector>

namespace viewer {

namespace {

// The shortest text that reads back as exactly `v`.
std::string shortest(double v) {
  char text[32];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, v + 0.0);  // + 0.0: no "-0"
  // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
  return std::string(text, r.ptr);
}

}  // namespace

void writeObj(std::ostream& out, const FacetTable& table, const std::string& source) {
  std::vector<int> order;                   // leaf numbers by first appearance
  // The map iterates by leaf number, so the order of first appearance is kept separately; an empty
  // list marks a number not met before.
  std::map<int, std::vector<std::size_t>> facetsOf;
  for (std::size_t i = 0; i < table.facets.size(); ++i) {
    std::vector<std::size_t>& list = facetsOf[table.facets[i].leafID];
    if (list.empty()) order.push_back(table.facets[i].leafID);
    list.push_back(i);
  }
  out << "# canopyps-view obj: " << table.facets.size() << " facets of " << source << "\n"
      << "# lengths in cm, +x north, +y west, +z up; one group per leaf number (0 and below: not leaves);\n"
      << "# each facet has its own three vertices, counter-clockwise seen from its front\n";
  std::size_t vertex = 0;
  for (int leaf : order) {
    out << "g leaf_" << leaf << "\n";
    for (std::size_t i : facetsOf[leaf]) {
      for (const Vertex& v : table.facets[i].v) {
        out << "v " << shortest(v.x) << " " << shortest(v.y) << " " << shortest(v.z) << "\n";
      }
      // OBJ counts vertices from 1 across the whole file and does not restart in a group: the
      // second facet written is "f 4 5 6".
      out << "f " << vertex + 1 << " " << vertex + 2 << " " << vertex + 3 << "\n";
      vertex += 3;
    }
  }
}

}  // namespace viewer
