#pragma once
// The tidy form of a facet run's results: one CSV row per facet of the
// result table and simulated hour, for R's read.csv and pandas without
// options. The facet is named by its position among the canopy's facets
// (1-based, as the warnings and the spread table name it: lines the canopy
// reader skipped are no facets). The columns the wide table has carry its
// digits, so both files give the same numbers; the absorbed light by kind
// and face, which the wide table sums into PPFD, reads back exactly, and so
// do the columns it lacks: the transpiration and the air temperature the
// leaf model ran the hour with.

#include <ostream>
#include <vector>

#include "app/tables/TableFrame.h"
#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"

// The table's columns, in order; the Python module names its frame's
// columns by them too.
inline constexpr int kLongTableColumnCount = 19;
extern const char* const kLongTableColumns[kLongTableColumnCount];

// The header, then facet by facet (canopy order) each simulated hour. With
// `nir` (the near-infrared band's light), its columns (NirTables.h) follow.
void writeLongTable(std::ostream& out, const std::vector<Triangle>& facets, const FacetResults& results,
                    const TableFrame& table, const FacetResults* nir = nullptr);
