#pragma once
// The grid's cell counts for a box and a number of facets. Grid::setup_cells
// builds its cells from them, and the run driver asks for them first: a box
// of extreme shape (1e9 cm wide and 1e-9 cm high) would make the grid's cell
// array overflow or exhaust memory.

#include "geometry/Point3D.h"

// The most cells a run builds: 2^26, about 0.8 GB of cell tables (a pointer
// and a counter each). A canopy of ordinary shape gets about eight cells per
// facet, so this is reached only by some 8 million facets, whose own hourly
// series would need far more memory first.
inline constexpr double kMaxGridCells = 67108864.0;

// Counts per axis before truncation to int; infinite or NaN for a box whose
// widths do not fit a float or round to 0 there.
struct CellCounts {
  float x = 1, y = 1, z = 1;
};
CellCounts predictCellCounts(const Point3D& lower, const Point3D& upper, int facetCount);

// The number of cells those counts make, in double; NaN or infinite when a
// count is. Below kMaxGridCells the grid can be built.
double totalCells(const CellCounts& counts);
