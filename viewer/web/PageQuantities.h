#pragma once
// What the page can colour the canopy by, hour by hour: the seven hourly
// columns of the facet table and, when the run's long table is at hand, the
// absorbed light by kind. Each is the sum of one or more of the columns the
// page carries: a table quantity is its own column; a kind of light is the
// sum of its two faces, each carried as a PPFD over the facet's area at the
// table's PPFD digits.

#include <string>
#include <vector>

#include "viewer/tables/FacetTable.h"
#include "viewer/tables/LongTableFile.h"

namespace viewer {

// A column the page carries for every hour.
struct HourlyColumn {
  std::string name;  // "PPFD", "directFront"
  int digits = 0;    // as the table prints it
};

struct PageQuantity {
  std::string key;                 // as the page and --column name it: "PPFD", "direct"
  std::string title;               // "absorbed PPFD"
  std::string unit;                // "µmol m⁻² s⁻¹"
  int digits = 0;
  bool leafOnly = false;           // only leaves carry it; other facets are drawn grey
  std::vector<std::string> parts;  // the columns it is the sum of
};

// The columns, table's first; the six faces of the light only with it.
std::vector<HourlyColumn> hourlyColumns(bool withLight);

// The quantities in the order the page offers them.
std::vector<PageQuantity> pageQuantities(bool withLight);

// Column `name` at hour index h for every facet of the table, in table
// order; `light` is needed for the faces' columns.
std::vector<double> hourlyValues(const FacetTable& table, const FacetLight* light, const std::string& name, int h);

}  // namespace viewer
