/*
 * Looks up the words for each quantity in one constant table and takes its value from a facet's
 * hour. The names that parseQuantity accepts are the ones quantityName gives back, since both use
 * that table.
 */
#include "viewer/tables/Quantity.h"

namespace viewer {

namespace {

struct QuantityInfo {
  Quantity q;
  const char* name;
  const char* title;
  const char* unit;
  const char* asciiUnit;
};

// The first row is also what info() returns for a quantity that has no row, so a new enumerator
// needs its row here and its case in quantityValue.
const QuantityInfo kInfo[] = {
    {Quantity::PPFD, "PPFD", "absorbed PPFD", "µmol m⁻² s⁻¹", "umol m-2 s-1"},
    {Quantity::Isat, "Isat", "light-saturation PPFD Isat", "µmol m⁻² s⁻¹", "umol m-2 s-1"},
    {Quantity::RbcLim, "RbcLim", "limitation flag RbcLim", "1 Rubisco, 0 light", "1 Rubisco, 0 light"},
    {Quantity::Tleaf, "Tleaf", "leaf temperature Tleaf", "°C", "degC"},
    {Quantity::gs, "gs", "stomatal conductance gs", "mmol m⁻² s⁻¹", "mmol m-2 s-1"},
    {Quantity::Ci, "Ci", "intercellular CO₂ Ci", "µmol mol⁻¹", "umol mol-1"},
    {Quantity::A, "A", "net assimilation A", "µmol m⁻² s⁻¹", "umol m-2 s-1"},
};

const QuantityInfo& info(Quantity q) {
  for (const QuantityInfo& i : kInfo) {
    if (i.q == q) return i;
  }
  return kInfo[0];
}

}  // namespace

bool parseQuantity(const std::string& name, Quantity& quantity) {
  for (const QuantityInfo& i : kInfo) {
    if (name == i.name) {
      quantity = i.q;
      return true;
    }
  }
  return false;
}

std::string quantityName(Quantity q) { return info(q).name; }
std::string quantityTitle(Quantity q) { return info(q).title; }
std::string quantityUnit(Quantity q) { return info(q).unit; }
std::string quantityUnitAscii(Quantity q) { return info(q).asciiUnit; }

// Neither h nor the facet's kind is checked: h must be a valid index into facet.hours, and
// hasQuantity tells whether the value means anything for this facet.
double quantityValue(const FacetRecord& facet, int h, Quantity q) {
  const HourResult& r = facet.hours[h];
  switch (q) {
    case Quantity::PPFD: return r.PPFD;
    case Quantity::Isat: return r.Isat;
    case Quantity::RbcLim: return r.RbcLim;
    case Quantity::Tleaf: return r.Tleaf;
    case Quantity::gs: return r.gs;
    case Quantity::Ci: return r.Ci;
    case Quantity::A: return r.A;
  }
  return 0;
}

bool hasQuantity(const FacetRecord& facet, Quantity q) { return q == Quantity::PPFD || facet.isLeaf(); }

}  // namespace viewer
