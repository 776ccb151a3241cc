#pragma once
// The facet result table of a run, read back: per facet its vertices, leaf
// attributes and area, and per simulated hour the seven hourly results.
// Columns are found by their header names, so any set of hours reads.

#include <istream>
#include <string>
#include <vector>

namespace viewer {

struct Vertex {
  double x = 0, y = 0, z = 0;  // cm; +x north, +y west, +z up
};

// One facet's results at one hour.
struct HourResult {
  double PPFD = 0;   // absorbed PPFD, umol m-2 s-1 of leaf area
  double Isat = 0;   // light-saturation PPFD, umol m-2 s-1
  int RbcLim = 0;    // 1 Rubisco-limited, 0 light-limited
  double Tleaf = 0;  // leaf temperature, degrees C
  double gs = 0;     // stomatal conductance, mmol m-2 s-1
  double Ci = 0;     // intercellular CO2, umol mol-1
  double A = 0;      // net assimilation, umol m-2 s-1 of leaf area
};

struct FacetRecord {
  Vertex v[3];
  int leafID = 0;  // <= 0: not a leaf; its physiology columns are zeros
  double leafL = 0, pos = 0, SPAD = 0, Kt = 0, Kr = 0, NpArea = 0;
  double facetS = 0;              // area, cm2
  std::vector<HourResult> hours;  // one per table hour, in table order

  bool isLeaf() const { return leafID > 0; }
};

struct FacetTable {
  std::vector<double> hours;             // strictly increasing
  std::vector<std::string> hourLabels;   // each hour as the header writes it ("12", "12.5")
  std::vector<FacetRecord> facets;       // in table order

  // Index of the hour equal to `hour`, or -1.
  int hourIndex(double hour) const;
};

// Reads a table from a stream; `name` is used in error messages. Throws
// ViewerError (bad input) with "name:line: ..." on a malformed table.
FacetTable parseFacetTable(std::istream& in, const std::string& name);

// Opens and reads a table file; throws ViewerError (bad input).
FacetTable readFacetTable(const std::string& path);

}  // namespace viewer
