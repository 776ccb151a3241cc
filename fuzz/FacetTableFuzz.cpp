// The viewer's reader of facet result tables on arbitrary bytes, then what
// the viewer does with a table it accepted: the colour scale over every
// value and the canopy totals.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/drawing/ColourScale.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/ViewerError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  viewer::FacetTable table;
  try {
    table = viewer::parseFacetTable(in, "fuzz.txt");
  } catch (const viewer::ViewerError&) {
    return 0;
  }
  std::vector<double> ppfd;
  for (const viewer::FacetRecord& f : table.facets) {
    if (f.hours.size() != table.hours.size()) std::abort();
    for (const viewer::HourResult& r : f.hours) ppfd.push_back(r.PPFD);
  }
  for (const viewer::ColourScale& scale : {viewer::ColourScale::spanning(ppfd), viewer::ColourScale::robust(ppfd)}) {
    for (double v : ppfd) scale.colourAt(v);
  }
  return 0;
}
