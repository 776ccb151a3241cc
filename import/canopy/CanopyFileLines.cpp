/*
 * Translates finished facets into what the file writers take: canopy lines, PAR and NIR optics
 * lists, and NIR optics per facet. The per-facet outputs keep the order of the facets, while the
 * lists are indexed by leaf number and take each leaf's first facet.
 */
#include "import/canopy/CanopyFileLines.h"

#include <map>
#include <set>
#include <sstream>

#include "formats/CanopyFileWriter.h"
#include "formats/CanopyLayout.h"
#include "formats/NirOpticsFile.h"

namespace canopyimport {

std::vector<formats::CanopyLine> canopyLinesOf(const std::vector<CanopyFacet>& facets) {
  std::vector<formats::CanopyLine> lines;
  lines.reserve(facets.size());
  for (const CanopyFacet& f : facets) {
    formats::CanopyLine l;
    for (int k = 0; k < 3; ++k) {
      l.corners[k][0] = f.v[k].x;
      l.corners[k][1] = f.v[k].y;
      l.corners[k][2] = f.v[k].z;
    }
    l.leaf = f.leaf;
    l.leafL = f.leafL;
    l.pos = f.pos;
    l.depth = f.depth;
    l.Kt = f.optics.Kt;
    l.Kr = f.optics.Kr;
    l.NpArea = f.optics.NpArea;
    lines.push_back(l);
  }
  return lines;
}

std::string parameterListLines(const std::vector<CanopyFacet>& facets, std::size_t& mixed) {
  std::map<int, LeafOptics> first;
  std::set<int> differing;
  for (const CanopyFacet& f : facets) {
    if (!formats::opticsFromLists(4, f.leaf)) continue;
    // emplace leaves an existing entry alone, so the first facet's optics stand and later ones are
    // only compared with them.
    const auto [it, fresh] = first.emplace(f.leaf, f.optics);
    if (!fresh && (it->second.Kt != f.optics.Kt || it->second.Kr != f.optics.Kr)) differing.insert(f.leaf);
  }
  mixed = differing.size();
  if (first.empty()) return std::string();
  const int last = first.rbegin()->first;
  std::vector<double> Kt, Kr;
  for (int leaf = 1; leaf <= last; ++leaf) {
    const auto it = first.find(leaf);
    // A missing number still takes a place, because the position in the list is the leaf number:
    // leaves 1 and 3 give three entries, the second with the default optics.
    const LeafOptics o = it == first.end() ? kDefaultLeafOptics : it->second;
    Kt.push_back(o.Kt);
    Kr.push_back(o.Kr);
  }
  return formats::opticsListLines(Kt, Kr);
}

std::string nirOpticsText(const std::vector<CanopyFacet>& facets) {
  std::vector<formats::NirOptics> optics;
  for (const CanopyFacet& f : facets) {
    // A negative nirKt marks optics without NIR values, and it decides for nirKr as well.
    const bool own = f.optics.nirKt >= 0;
    optics.push_back({own ? f.optics.nirKt : kGreenLeafNirKt, own ? f.optics.nirKr : kGreenLeafNirKr});
  }
  std::ostringstream text;
  formats::writeNirOpticsFile(text, optics);
  return text.str();
}

std::string nirListLines(const std::vector<CanopyFacet>& facets) {
  // Up to the highest leaf number, so that none falls past the lists' end
  // (where the model takes the last entry).
  std::map<int, LeafOptics> first;
  bool given = false;
  for (const CanopyFacet& f : facets) {
    // Negative organ numbers have no place in a list that starts at 0.
    if (f.leaf < 0) continue;
    first.emplace(f.leaf, f.optics);
    // One facet with NIR values is enough for the lists to be written, even if it is not its
    // leaf's first.
    given |= f.optics.nirKt >= 0;
  }
  if (!given) return std::string();
  std::vector<double> Kt, Kr;
  for (int leaf = 0; leaf <= first.rbegin()->first; ++leaf) {
    const auto it = first.find(leaf);
    const bool own = it != first.end() && it->second.nirKt >= 0;
    Kt.push_back(own ? it->second.nirKt : kGreenLeafNirKt);
    Kr.push_back(own ? it->second.nirKr : kGreenLeafNirKr);
  }
  // The lists' text as the PAR's, their entries from 0.
  std::string lines = formats::opticsListLines(Kt, Kr);
  for (const char* key : {"KtList 0", "KrList 0"}) {
    const std::size_t at = lines.find(key);
    // Replaces the eight characters of the key and its 0, as in "KtList 0" to "NirKtList", since
    // the values already begin with entry 0. A key that is not found makes replace throw, so this
    // depends on the wording of opticsListLines.
    lines.replace(at, 8, std::string("Nir") + key[0] + key[1] + "List");
  }
  return lines;
}

}  // namespace canopyimport
