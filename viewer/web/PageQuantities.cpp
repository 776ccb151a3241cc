#include "viewer/web/PageQuantities.h"

#include <cmath>

#include "viewer/tables/Quantity.h"

namespace viewer {

namespace {

// The table's hourly columns as the page offers them, light first, with the
// digits the table prints each with.
struct TableColumn {
  Quantity quantity;
  int digits;
};
const TableColumn kTableColumns[] = {{Quantity::PPFD, 1},  {Quantity::A, 2},    {Quantity::gs, 2},
                                     {Quantity::Ci, 1},    {Quantity::Tleaf, 1}, {Quantity::Isat, 1},
                                     {Quantity::RbcLim, 0}};

// The faces' columns: umol s-1 absorbed by the whole facet, as PPFD on its
// area; the table prints PPFD with one decimal.
constexpr int kFaceDigits = 1;
const char* const kFaceNames[] = {"directFront", "directBack", "diffuseFront",
                                  "diffuseBack", "scatteredFront", "scatteredBack"};

double faceFlux(const LightByKind& k, int face) {
  switch (face) {
    case 0: return k.directFront;
    case 1: return k.directBack;
    case 2: return k.diffuseFront;
    case 3: return k.diffuseBack;
    case 4: return k.scatteredFront;
    default: return k.scatteredBack;
  }
}

// The face's absorbed PPFD, umol m-2 s-1 of leaf area, rounded as the table
// rounds PPFD; 0 on a facet of no area, as the table's PPFD.
double facePPFD(const LightByKind& k, int face, double areaCm2) {
  if (!(areaCm2 > 0)) return 0;
  return std::round(faceFlux(k, face) / (areaCm2 * 1e-4) * 10) / 10;
}

struct Kind {
  const char* key;
  const char* title;
  int front;  // face index of its front; the back follows
};
const Kind kKinds[] = {{"direct", "absorbed direct light", 0},
                       {"diffuse", "absorbed diffuse light", 2},
                       {"scattered", "absorbed scattered light", 4}};

}  // namespace

std::vector<HourlyColumn> hourlyColumns(bool withLight) {
  std::vector<HourlyColumn> columns;
  for (const TableColumn& c : kTableColumns) columns.push_back({quantityName(c.quantity), c.digits});
  if (withLight) {
    for (const char* name : kFaceNames) columns.push_back({name, kFaceDigits});
  }
  return columns;
}

std::vector<PageQuantity> pageQuantities(bool withLight) {
  std::vector<PageQuantity> quantities;
  for (const TableColumn& c : kTableColumns) {
    const std::string name = quantityName(c.quantity);
    const bool leafOnly = c.quantity != Quantity::PPFD;
    quantities.push_back({name, quantityTitle(c.quantity), quantityUnit(c.quantity), c.digits, leafOnly, {name}});
  }
  if (withLight) {
    for (const Kind& k : kKinds) {
      quantities.push_back({k.key, k.title, quantityUnit(Quantity::PPFD), kFaceDigits, false,
                            {kFaceNames[k.front], kFaceNames[k.front + 1]}});
    }
  }
  return quantities;
}

std::vector<double> hourlyValues(const FacetTable& table, const FacetLight* light, const std::string& name, int h) {
  std::vector<double> values;
  values.reserve(table.facets.size());
  Quantity q;
  if (parseQuantity(name, q)) {
    for (const FacetRecord& f : table.facets) values.push_back(quantityValue(f, h, q));
    return values;
  }
  int face = 0;
  while (face < 5 && name != kFaceNames[face]) ++face;
  const std::size_t hours = table.hours.size();
  for (std::size_t i = 0; i < table.facets.size(); ++i) {
    values.push_back(facePPFD(light->light[i * hours + static_cast<std::size_t>(h)], face, table.facets[i].facetS));
  }
  return values;
}

}  // namespace viewer
