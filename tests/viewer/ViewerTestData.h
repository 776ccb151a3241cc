#pragma once
// Where the viewer's test tables live, and the hand-made facet table they
// are built around.

#include <string>

namespace viewertest {

// tests/viewer/data/<name>.
inline std::string dataFile(const std::string& name) {
  return std::string(CANOPYPS_SOURCE_DIR) + "/tests/viewer/data/" + name;
}

// three_facets.txt: hours 10 and 12 in a box 0..10 × 0..10 cm (0.01 m2 of
// ground), written like the run writes its table.
//   facet 1: leaf 1, 2 cm2, z 5, mean y 6.67; PPFD 500 / 1000, A 10 / 20,
//            RbcLim 1 / 1, Tleaf 25 / 30
//   facet 2: leaf 2, 4 cm2, z 2, mean y 1.67; PPFD 100 / 200, A 2 / 5,
//            RbcLim 0 / 1, Tleaf 22 / 27
//   facet 3: not a leaf (leafID 0), 1 cm2, z 0, mean y 3.33; PPFD 300 / 600,
//            zeros in the leaf columns
inline const char* const kThreeFacets = "three_facets.txt";

// three_facets.run: the run record of three_facets.txt as canopyps writes it
// beside its table: box 0 10 0 10 0 6 (line 7), and the table's size (627
// bytes) and FNV-1a 64 checksum, worked out apart from the viewer's code.
// Tests copy both into a folder as TABLE and TABLE.run.
inline const char* const kThreeFacetsRecord = "three_facets.run";
inline constexpr int kRecordBoxLine = 7;

}  // namespace viewertest
