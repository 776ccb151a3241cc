#include "app/run/CanopyReader.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/settings/CommandLine.h"
#include "app/settings/RunFailure.h"
#include "formats/CanopyFileReader.h"
#include "formats/CanopyLayout.h"
#include "formats/FixedOptics.h"
#include "inputs/TextInput.h"

namespace {

// Lines reported one by one before only the total is given.
constexpr int kMaxLineWarnings = 10;

std::string where(const std::string& path, long lineNumber) {
  std::ostringstream s;
  s << path << ":" << lineNumber;
  return s.str();
}

// Fixed optics of the leaf numbers that mark non-leaf organs and the ground.
void applyLeafNumberRule(int leafID, double& Kt, double& Kr) {
  if (const std::optional<formats::FixedOptics> fixed = formats::fixedOpticsOf(leafID)) {
    Kt = fixed->Kt;
    Kr = fixed->Kr;
  }
}

Point3D corner(const formats::CanopyLine& line, int k) {
  return Point3D(line.corners[k][0], line.corners[k][1], line.corners[k][2]);
}

// The area the facet will compute, 0.5 |(v2 - v1) x (v3 - v1)|, in cm2.
double facetArea(const formats::CanopyLine& line) {
  const Point3D v1 = corner(line, 0), v2 = corner(line, 1), v3 = corner(line, 2);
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
                                  const InputParameters& parameters, Log& log, const PlantNumbers* plants) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(path, file, reason)) {
    log.diagnostic() << "Unable to open file" << std::flush;
    throw RunFailure(kExitBadFile, "cannot open canopy model file '" + path + "': " + reason);
  }

  const int needed = formats::columnsOfLayout(modelType);
  // Leaf attributes carry over from line to line; layout 1 never sets them.
  int leafID = 0;
  double leafL = 0, pos = 0, depth = 0, NpArea = 0;
  long skipped = 0, zeroArea = 0, wideLines = 0;
  std::vector<Triangle> facets;
  // Layout 1 also looks at the columns it does not read: a file of the
  // 16-column layouts read as layout 1 loses every leaf attribute.
  formats::CanopyFileReader reader(file, modelType);
  formats::CanopyLineRead read;
  std::size_t facetLines = 0;  // lines the reader gave, skipped ones among them: the plant file's lines
  while (reader.next(read)) {
    ++facetLines;
    if (read.wide) ++wideLines;
    std::string& problem = read.problem;
    const formats::CanopyLine& line = read.numbers;
    // Finite coordinates can still be too far apart for the area and the
    // normal (their squares overflow); such a facet would print nan.
    if (problem.empty() && !std::isfinite(facetArea(line))) {
      problem = "the vertices are too far apart for a finite area";
    }
    if (!problem.empty()) {
      if (++skipped <= kMaxLineWarnings) {
        log.warn(where(path, read.lineNumber), problem + ", line skipped");
      }
      continue;
    }

    double Kt = 0, Kr = 0;
    if (needed == 16) {
      leafID = line.leaf;
      leafL = line.leafL;
      pos = line.pos;
      depth = line.depth;
      if (modelType == 3) {
        Kt = leaf_t;
        Kr = r;
      } else if (formats::opticsFromLists(modelType, leafID)) {
        // Layout 4: leaf number k takes entry k of each list; entry 0 is never used.
        const std::string at = where(path, read.lineNumber);
        Kt = listEntry(parameters.KtList, "KtList", leafID, at);
        Kr = listEntry(parameters.KrList, "KrList", leafID, at);
      } else {
        Kt = line.Kt;  // fractions: the reader took layout 2's percent
        Kr = line.Kr;
      }
      NpArea = line.NpArea;
    }
    applyLeafNumberRule(leafID, Kt, Kr);
    checkOptics(modelType, leafID, Kt, Kr, where(path, read.lineNumber));

    Triangle facet(corner(line, 0), corner(line, 1), corner(line, 2));
    facet.leafID = leafID;
    facet.leafL = leafL;
    facet.pos = pos;
    facet.depth = depth;
    facet.Kt = Kt;
    facet.Kr = Kr;
    facet.NpArea = NpArea;
    if (plants && facetLines <= plants->byLine.size()) facet.plant = plants->byLine[facetLines - 1];
    if (facet.area == 0) ++zeroArea;
    facets.push_back(facet);
  }

  // A read error ends the loop like the end of the file: the facets read so
  // far are not the canopy.
  if (file.bad()) {
    throw RunFailure(kExitBadFile, where(path, reader.linesRead() + 1) +
                                       ": read error; the canopy model file could not be read to its end");
  }
  if (plants && plants->byLine.size() != facetLines) {
    std::ostringstream m;
    m << plants->path << ": gives " << plants->byLine.size() << " plant number"
      << (plants->byLine.size() == 1 ? "" : "s") << ", but the canopy model file '" << path << "' has " << facetLines
      << " facet line" << (facetLines == 1 ? "" : "s") << ": a plant file gives one plant per facet line";
    throw RunFailure(kExitBadFile, m.str());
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
