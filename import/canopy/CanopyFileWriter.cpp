/*
 * Turns facets into text: a line of 16 numbers each for the canopy file, and two lists by leaf
 * number for the parameter file. Reals in both go through appendReal, which puts a blank before a
 * number unless the string is still empty.
 */
#include "import/canopy/CanopyFileWriter.h"

#include <cstdio>
#include <map>
#include <set>

namespace canopyimport {

namespace {

// Ten significant digits keep every coordinate the file gave (Assimp's
// floats carry seven) without the noise digits of the unit conversion.
void appendReal(std::string& line, double v, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, v + 0.0);  // + 0.0: no "-0"
  if (!line.empty()) line += ' ';
  line += text;
}

constexpr int kLayoutListLeaves = 20;  // layout 4 reads leaf numbers 1..20 from the lists

}  // namespace

void writeCanopyFile(std::ostream& out, const std::vector<CanopyFacet>& facets, int layout) {
  // A Kt of 0.05 is written as 5 for layout 2 and as 0.05 for any other; NpArea is never scaled.
  const double opticsScale = layout == 2 ? 100.0 : 1.0;  // layout 2: percent
  std::string line;
  for (const CanopyFacet& f : facets) {
    line.clear();
    for (const Vec3& v : f.v) {
      appendReal(line, v.x, 10);
      appendReal(line, v.y, 10);
      appendReal(line, v.z, 10);
    }
    line += ' ' + std::to_string(f.leaf);
    appendReal(line, f.leafL, 6);
    appendReal(line, f.pos, 6);
    appendReal(line, f.depth, 6);
    appendReal(line, f.optics.Kt * opticsScale, 6);
    appendReal(line, f.optics.Kr * opticsScale, 6);
    appendReal(line, f.optics.NpArea, 6);
    out << line << '\n';
  }
}

std::string parameterListLines(const std::vector<CanopyFacet>& facets, std::size_t& mixed) {
  std::map<int, LeafOptics> first;
  std::set<int> differing;
  for (const CanopyFacet& f : facets) {
    if (f.leaf < 1 || f.leaf > kLayoutListLeaves) continue;
    const auto [it, fresh] = first.emplace(f.leaf, f.optics);
    // Later facets are compared with the first one's Kt and Kr only, so a different NpArea does
    // not count as mixed.
    if (!fresh && (it->second.Kt != f.optics.Kt || it->second.Kr != f.optics.Kr)) differing.insert(f.leaf);
  }
  mixed = differing.size();
  if (first.empty()) return std::string();
  const int last = first.rbegin()->first;
  std::string kt = "KtList 0", kr = "KrList 0";
  // The lists have no gaps: with only leaf numbers 2 and 4 present, entries 1 and 3 get the
  // defaults 0.05 and 0.1.
  for (int leaf = 1; leaf <= last; ++leaf) {
    const auto it = first.find(leaf);
    const LeafOptics o = it == first.end() ? kDefaultLeafOptics : it->second;
    appendReal(kt, o.Kt, 6);
    appendReal(kr, o.Kr, 6);
  }
  return kt + "\n" + kr + "\n";
}

}  // namespace canopyimport
