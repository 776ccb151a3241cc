#pragma once
// The data of the web page: a description in JSON (the hours, the box, the
// sun, the quantities with their units and colour ranges, the canopy
// totals, and where each column lies in the binary part) and the binary
// part itself, every column packed (PackedColumn) and deflated on its own
// so that the page can unpack the geometry and the hour it shows first
// before the rest.

#include <string>
#include <vector>

#include "viewer/tables/FacetTable.h"
#include "viewer/tables/GroundBox.h"
#include "viewer/tables/LongTableFile.h"
#include "viewer/tables/RunRecordFile.h"

namespace viewer {

struct WebPageInput {
  std::string title;                   // what the page is of: the table's file name
  const FacetTable* table = nullptr;   // with at least one hour
  GroundBox box;                       // the run's box, cm
  double minZ = 0, maxZ = 0;           // and its height
  std::vector<IncidentHour> incident;  // by table hour; empty: the sun is not known
  const FacetLight* light = nullptr;   // the light by kind (long table or run); null: not known
  int hourIndex = 0;                   // the hour shown first
  std::string quantity = "PPFD";       // the quantity shown first (PageQuantity::key)
};

struct PageData {
  std::string description;  // JSON
  std::string columns;      // the deflated columns one after another
};

PageData pageData(const WebPageInput& input);

}  // namespace viewer
