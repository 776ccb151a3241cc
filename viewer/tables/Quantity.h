#pragma once
// The hourly quantities of the facet table that a picture can be coloured by,
// with the names, titles and units shown on the pictures.

#include <string>

#include "viewer/tables/FacetTable.h"

namespace viewer {

enum class Quantity { PPFD, Isat, RbcLim, Tleaf, gs, Ci, A };

// The quantity named like its table column ("PPFD", "A", "Tleaf", ...);
// false for any other name.
bool parseQuantity(const std::string& name, Quantity& quantity);

std::string quantityName(Quantity q);   // the column name, "PPFD"
std::string quantityTitle(Quantity q);  // words for a title, "absorbed PPFD", "net assimilation A"
std::string quantityUnit(Quantity q);   // as shown on pictures, "µmol m⁻² s⁻¹"
std::string quantityUnitAscii(Quantity q);  // plain ASCII for file headers, "umol m-2 s-1"

// The facet's value at hour index h.
double quantityValue(const FacetRecord& facet, int h, Quantity q);

// Whether the facet carries the quantity at all: absorbed light belongs to
// every facet, the leaf model's results only to leaves.
bool hasQuantity(const FacetRecord& facet, Quantity q);

}  // namespace viewer
