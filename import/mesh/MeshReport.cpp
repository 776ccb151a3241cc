/*
 * Turns the counts and facets of a mesh import into the text the user reads: warnings go to `err`,
 * while the summary, the parameter lists and the wrapping note go to `out`. Nothing here changes
 * the canopy or keeps state between calls. Counts with a noun go through plural(), and lengths and
 * areas through numberText(), so that the summary and the box file write a value alike. Warnings
 * stay silent when their count is zero.
 */
#include "import/mesh/MeshReport.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "import/canopy/CanopyFileLines.h"

namespace canopyimport {

namespace {

const char* const kWarning = "canopyps-import: warning: ";

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because s.size() - tail.size() is unsigned: with a shorter s it
  // would wrap to a huge position and compare() would throw std::out_of_range.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Summary {
  std::size_t leafFacets = 0, organFacets = 0;
  double leafArea = 0, organArea = 0;  // cm2
  // Sets, so a number shared by many facets counts once and the lowest and highest stand at the
  // ends.
  std::set<int> leaves, organs;
};

Summary summarise(const std::vector<CanopyFacet>& facets) {
  Summary s;
  for (const CanopyFacet& f : facets) {
    const bool leaf = f.leaf > 0;
    ++(leaf ? s.leafFacets : s.organFacets);
    (leaf ? s.leafArea : s.organArea) += f.area();
    (leaf ? s.leaves : s.organs).insert(f.leaf);
  }
  return s;
}

std::string numbers(const std::set<int>& set) {
  std::string list;
  for (int n : set) list += (list.empty() ? "" : " ") + std::to_string(n);
  return list;
}

}  // namespace

std::string numberText(double v) {
  char text[40];
  // Adding 0.0 turns -0.0 into +0.0 and leaves other values as they are. Ten significant digits
  // with sign and exponent take at most 17 characters, well inside the buffer.
  std::snprintf(text, sizeof text, "%.10g", v + 0.0);
  return text;
}

std::string boxFileLine(const SimulationBox& b) {
  return numberText(b.minX) + " " + numberText(b.maxX) + " " + numberText(b.minY) + " " + numberText(b.maxY) + " " +
         numberText(b.minZ) + " " + numberText(b.maxZ) + "\n";
}

std::string someNames(const std::vector<MeshPart>& parts) {
  std::set<std::string> seen;
  std::string list;
  for (const MeshPart& p : parts) {
    for (const std::string& name : p.names) {
      // Repeated names are skipped, so the limit counts distinct ones: the ninth goes into `seen`
      // but ends the list with ", ..." instead of being shown.
      if (!seen.insert(name).second) continue;
      if (seen.size() > 8) return list + ", ...";
      list += (list.empty() ? "'" : ", '") + name + "'";
    }
  }
  return list.empty() ? "none (the file names no object, group or mesh)" : list;
}

std::string nothingLeft(const BuildCounts& n) {
  std::string why;
  const std::pair<std::size_t, const char*> reasons[] = {
      {n.degenerate, "degenerate (no area)"},
      {n.nonFinite, "with a coordinate that is not a finite number"},
      {n.unmatched, "matched neither by --leaf-from nor as organs"}};
  // Reasons with a zero count are left out. With 3 degenerate faces and 5 unmatched ones the text
  // ends "3 degenerate (no area), 5 matched neither by --leaf-from nor as organs".
  for (const auto& [count, reason] : reasons) {
    if (count > 0) why += (why.empty() ? "" : ", ") + std::to_string(count) + " " + reason;
  }
  return "no facet is left to write: of its faces " + why;
}

void warnAboutBuild(const MeshOptions& o, const MeshSource& source, const LeafNumbering& numbering,
                    const BuildCounts& n, std::ostream& err) {
  const std::string w = kWarning + o.input + ": ";
  if (source.pointsAndLines > 0) {
    err << w << "left out " << plural(source.pointsAndLines, "point or line", "points and lines")
        << " (they have no area)\n";
  }
  if (n.nonFinite > 0) {
    err << w << "dropped " << plural(n.nonFinite, "facet", "facets")
        << " with a coordinate that is not a finite number\n";
  }
  if (n.degenerate > 0) {
    err << w << "dropped " << plural(n.degenerate, "degenerate facet", "degenerate facets")
        << " (zero area: its vertices lie on a line or on one point)\n";
  }
  // Two different counts: n.unmatched is in facets, numbering.unmatched holds the objects they
  // came from. front() needs that list to be non-empty whenever n.unmatched is above 0.
  if (n.unmatched > 0) {
    err << w << "dropped " << plural(n.unmatched, "facet", "facets") << " of "
        << plural(numbering.unmatched.size(), "object", "objects") << " that --leaf-from '" << o.leafFrom
        << "' does not match and that are no organ (such as '" << numbering.unmatched.front() << "')\n";
  }
  // The user asked for this change with --face-up, so the line goes without the warning prefix.
  if (n.flipped > 0) err << "canopyps-import: --face-up turned over " << plural(n.flipped, "facet", "facets") << "\n";
  if (n.opticsDefault > 0) {
    err << w << plural(n.opticsDefault, "leaf facet has", "leaf facets have") << " no row in " << o.opticsFile
        << " and take the default optics (Kt 0.05, Kr 0.10, NpArea 0)\n";
  }
}

void warnAboutFrame(const MeshOptions& o, std::ostream& err) {
  const std::string w = kWarning + o.input + ": ";
  const bool gltf = endsWith(o.input, ".gltf") || endsWith(o.input, ".glb");
  // The two tests are separate, so a glTF file read with neither option gets both warnings; giving
  // an option, even with its default value, silences its own.
  if (gltf && !o.upGiven) err << w << "glTF files are y-up by the format's rules: give --up y (or --up z to keep the axes)\n";
  if (gltf && !o.unitGiven) err << w << "glTF files are in metres by the format's rules: give --units m (or --units cm)\n";
}

void warnMixedOptics(std::size_t mixed, std::ostream& err) {
  if (mixed == 0) return;
  err << kWarning << plural(mixed, "leaf number has", "leaf numbers have")
      << " facets of different optics; KtList and KrList give each its first facet's\n";
}

void printParameterLists(const std::vector<CanopyFacet>& facets, std::ostream& out, std::ostream& err) {
  std::size_t mixed = 0;
  // The call fills `mixed`, so it has to come before warnMixedOptics(). That warning is given even
  // when there are no lists to print.
  const std::string lists = parameterListLines(facets, mixed);
  if (!lists.empty()) out << "for the parameter file (layout 4 takes leaf numbers 1 to 20 from these lists):\n" << lists;
  warnMixedOptics(mixed, err);
}

void printSummary(const MeshOptions& o, const std::vector<CanopyFacet>& facets, const Extent& e,
                  const SimulationBox& box, std::ostream& out) {
  const Summary s = summarise(facets);
  out << o.input << " -> " << o.output << " (canopy layout " << o.layout << ", cm)\n";
  out << "facets: " << facets.size() << "; leaves: " << plural(s.leafFacets, "facet", "facets") << " of "
      << plural(s.leaves.size(), "leaf number", "leaf numbers");
  // The test keeps begin() and rbegin() from being dereferenced on an empty set. The range does
  // not show gaps: leaves 1, 2 and 7 read as "3 leaf numbers (1 to 7)".
  if (!s.leaves.empty()) out << " (" << *s.leaves.begin() << " to " << *s.leaves.rbegin() << ")";
  out << ", " << numberText(s.leafArea) << " cm2";
  if (s.organFacets > 0) {
    out << "; organs: " << plural(s.organFacets, "facet", "facets") << " numbered " << numbers(s.organs) << ", "
        << numberText(s.organArea) << " cm2";
  }
  out << "\n";
  out << "extent: x " << numberText(e.lo[0]) << " to " << numberText(e.hi[0]) << ", y " << numberText(e.lo[1])
      << " to " << numberText(e.hi[1]) << ", z " << numberText(e.lo[2]) << " to " << numberText(e.hi[2]) << " cm\n";
  out << "box (positions 3 to 8 of canopyps): " << numberText(box.minX) << " " << numberText(box.maxX) << " "
      << numberText(box.minY) << " " << numberText(box.maxY) << " " << numberText(box.minZ) << " "
      << numberText(box.maxZ) << "\n";
  // Leaf facets alone count, organs do not: 5000 cm2 of leaf over 2500 cm2 of ground gives 2.
  out << "leaf area index over the box: " << numberText(s.leafArea / box.groundArea()) << "\n";
}

void printWrapping(const WrapCounts& w, std::ostream& out) {
  if (w.crossing == 0 && w.moved == 0) return;
  out << "wrapped into the box: " << plural(w.crossing, "facet", "facets") << " crossing its sides cut into "
      << plural(w.pieces, "piece", "pieces") << "; " << plural(w.moved, "piece", "pieces")
      << " moved in by one period\n";
}

}  // namespace canopyimport
