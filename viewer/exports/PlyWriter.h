#pragma once
// The facets as a binary little-endian PLY mesh, each facet coloured by a
// quantity at one hour, for ParaView, MeshLab or Blender.

#include <cstddef>
#include <ostream>
#include <string>

#include "viewer/drawing/ColourScale.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/Quantity.h"

namespace viewer {

// Bytes per facet after the header: three vertices of float x, y, z (cm)
// and uchar red, green, blue (15 bytes each), and one face of a uchar count,
// three int indices, uchar red, green, blue and the float value (20 bytes).
inline constexpr std::size_t kPlyBytesPerFacet = 3 * 15 + 20;

// The header for `facetCount` facets; the value property is named after the
// quantity ("PPFD").
std::string plyHeader(std::size_t facetCount, Quantity q);

// Header and body. Every facet has its own three vertices, so colours stay
// flat per facet; the vertices carry the facet's colour too, for programs
// that only show vertex colours. A facet without the quantity (not a leaf)
// is grey with the value NaN.
void writePly(std::ostream& out, const FacetTable& table, int hourIndex, Quantity q, const ColourScale& scale);

}  // namespace viewer
