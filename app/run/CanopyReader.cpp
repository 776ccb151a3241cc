#include "app/run/CanopyReader.h"

#include <cmath>
#include <climits>
#include <ostream>
#include <sstream>

#include "app/settings/CommandLine.h"
#include "app/settings/RunFailure.h"
#include "inputs/TextInput.h"

namespace {

// Lines reported one by one before only the total is given.
constexpr int kMaxLineWarnings = 10;

std::string where(const std::string& path, long lineNumber) {
  std::ostringstream s;
  s << path << ":" << lineNumber;
  return s.str();
}

// Numbers a line of this layout must hold: the nine vertex coordinates, and
// for layouts 2 to 4 seven leaf columns more.
int columnsOfLayout(int modelType) { return (modelType == 2 || modelType == 3 || modelType == 4) ? 16 : 9; }

// Fixed optics of the leaf numbers that mark non-leaf organs and the ground.
void applyLeafNumberRule(int leafID, double& Kt, double& Kr) {
  switch (leafID) {
    case -10: case 0: case -3: Kt = 0; Kr = 0.075; break;
    case -20: Kt = 0; Kr = 0; break;
    case -30: Kt = 0; Kr = 0.9; break;
    case -2: Kt = 0; Kr = 0.8; break;
    default: break;
  }
}

// The area the facet will compute, 0.5 |(v2 - v1) x (v3 - v1)|, in cm2.
double facetArea(const double v[9]) {
  const Point3D v1(v[0], v[1], v[2]), v2(v[3], v[4], v[5]), v3(v[6], v[7], v[8]);
  return 0.5 * ((v2 - v1) ^ (v3 - v1)).length();
}

double listEntry(const std::vector<double>& list, const char* listName, int leafID, const std::string& at) {
  if (static_cast<std::size_t>(leafID) >= list.size()) {
    std::ostringstream s;
    s << at << ": leaf number " << leafID << " needs entry " << leafID << " of " << listName
      << " (counting from 0), but the parameter file gives it " << list.size() << " entries";
    throw RunFailure(kExitBadFile, s.str());
  }
  return list[static_cast<std::size_t>(leafID)];
}

// Reflected plus transmitted light above the incident light would book
// negative absorption, and the scattering would never die out.
void checkOptics(int modelType, int leafID, double Kt, double Kr, const std::string& at) {
  if (Kr >= 0 && Kt >= 0 && Kr + Kt <= 1) return;
  std::ostringstream s;
  // The fixed optics of the leaf-number rule always pass, so in layout 3 a
  // failure can only come from the command-line values.
  if (modelType == 3) {
    s << "positions 12 and 13 (leaf_t " << Kt << ", r " << Kr << ")";
  } else {
    s << at << ": leaf " << leafID << " has Kt " << Kt << " and Kr " << Kr;
  }
  s << ": transmittance and reflectance must each be at least 0 and add up to at most 1";
  throw RunFailure(kExitBadFile, s.str());
}

}  // namespace

std::vector<Triangle> import_data(int modelType, const std::string& path, double leaf_t, double r,
                                  const InputParameters& parameters, Log& log) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(path, file, reason)) {
    log.diagnostic() << "Unable to open file" << std::flush;
    throw RunFailure(kExitBadFile, "cannot open canopy model file '" + path + "': " + reason);
  }

  const int needed = columnsOfLayout(modelType);
  // Leaf attributes carry over from line to line; layout 1 never sets them.
  int leafID = 0;
  double leafL = 0, pos = 0, depth = 0, NpArea = 0;
  long lineNumber = 0, skipped = 0, zeroArea = 0, wideLines = 0;
  std::vector<Triangle> facets;
  std::string line;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (line.size() < 4) continue;

    // Layout 1 also looks at the columns it does not read: a file of the
    // 16-column layouts read as layout 1 loses every leaf attribute.
    const std::vector<std::string> words = splitWords(line, static_cast<std::size_t>(needed == 9 ? 16 : needed));
    if (words.size() >= 16) ++wideLines;
    double v[16];
    std::string problem;
    if (static_cast<int>(words.size()) < needed) {
      std::ostringstream s;
      s << "expected " << needed << " numbers for layout " << modelType << ", found " << words.size();
      problem = s.str();
    }
    for (int c = 0; problem.empty() && c < needed; ++c) {
      if (!parseFiniteReal(words[c], v[c])) {
        std::ostringstream s;
        s << "column " << c + 1 << " ('" << printableWord(words[c]) << "') is not a finite number";
        problem = s.str();
      }
    }
    if (problem.empty() && needed == 16 &&
        (v[9] != std::floor(v[9]) || v[9] < INT_MIN || v[9] > INT_MAX)) {
      problem = "column 10 (leaf number) must be a whole number";
    }
    // Finite coordinates can still be too far apart for the area and the
    // normal (their squares overflow); such a facet would print nan.
    if (problem.empty() && !std::isfinite(facetArea(v))) {
      problem = "the vertices are too far apart for a finite area";
    }
    if (!problem.empty()) {
      if (++skipped <= kMaxLineWarnings) {
        log.warn(where(path, lineNumber), problem + ", line skipped");
      }
      continue;
    }

    const Point3D v1(v[0], v[1], v[2]), v2(v[3], v[4], v[5]), v3(v[6], v[7], v[8]);
    double Kt = 0, Kr = 0;
    if (needed == 16) {
      leafID = static_cast<int>(v[9]);
      leafL = v[10];
      pos = v[11];
      depth = v[12];
      if (modelType == 2) {
        Kt = v[13] * 0.01;  // percent
        Kr = v[14] * 0.01;
      } else if (modelType == 3) {
        Kt = leaf_t;
        Kr = r;
      } else if (leafID >= 1 && leafID <= 20) {
        // Layout 4: leaf number k takes entry k of each list; entry 0 is never used.
        const std::string at = where(path, lineNumber);
        Kt = listEntry(parameters.KtList, "KtList", leafID, at);
        Kr = listEntry(parameters.KrList, "KrList", leafID, at);
      } else {
        Kt = v[13];  // fractions, as they stand
        Kr = v[14];
      }
      NpArea = v[15];
    }
    applyLeafNumberRule(leafID, Kt, Kr);
    checkOptics(modelType, leafID, Kt, Kr, where(path, lineNumber));

    Triangle facet(v1, v2, v3);
    facet.leafID = leafID;
    facet.leafL = leafL;
    facet.pos = pos;
    facet.depth = depth;
    facet.Kt = Kt;
    facet.Kr = Kr;
    facet.NpArea = NpArea;
    if (facet.area == 0) ++zeroArea;
    facets.push_back(facet);
  }

  // A read error ends the loop like the end of the file: the facets read so
  // far are not the canopy.
  if (file.bad()) {
    throw RunFailure(kExitBadFile,
                     where(path, lineNumber + 1) + ": read error; the canopy model file could not be read to its end");
  }
  if (skipped > 0) {
    log.warn(path, skipped, " line", (skipped == 1 ? "" : "s"), " skipped (not the numbers of layout ",
                   modelType, ")");
  }
  if (zeroArea > 0) {
    log.warn(path, zeroArea, " facet", (zeroArea == 1 ? " has" : "s have"), " zero area; no ray can meet ",
                   (zeroArea == 1 ? "it" : "them"));
  }
  if (needed == 9 && wideLines > 0 && 2 * wideLines > static_cast<long>(facets.size())) {
    log.warn(path, "layout ", modelType, " reads the nine vertex columns, but ", wideLines, " of ",
                   facets.size(), " lines hold 16 numbers or more: their leaf columns are ignored ",
                   "(every leaf number 0, so no photosynthesis); is this layout 2, 3 or 4 (position ",
                   argumentPosition("modelType"), ")?");
  }
  // No facet comes after this: give back the room the sequence kept to grow.
  facets.shrink_to_fit();
  return facets;
}
