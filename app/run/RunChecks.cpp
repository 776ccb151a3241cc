#include "app/run/RunChecks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/outputs/OutputFile.h"
#include "formats/outputs/OutputRule.h"
#include "app/run/ParameterChecks.h"
#include "app/run/RunPlan.h"
#include "shared/MemoryLeft.h"
#include "app/settings/RunFailure.h"
#include "app/run/UndefinedResults.h"
#include "physiology/PSparameters.h"
#include "physiology/LeafPS.h"
#include "tracing/grid/CellCount.h"

void requireFacets(const RunSettings& s, std::size_t facetCount) {
  if (facetCount == 0) throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds no facet");
  if (facetCount > static_cast<std::size_t>(INT_MAX)) {
    throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds more facets than the grid can count");
  }
}

double requireGridFits(const RunSettings& s, int facetCount) {
  const CellCounts counts =
      predictCellCounts(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z), facetCount);
  const double cells = totalCells(counts);
  if (cells < kMaxGridCells) return cells;
  std::ostringstream m;
  m << "positions " << argumentPosition("min_x") << " to " << argumentPosition("max_z") << " (x " << s.min_x
    << " to " << s.max_x << ", y " << s.min_y << " to " << s.max_y << ", z " << s.min_z << " to " << s.max_z
    << ") give a box whose grid for " << facetCount << " facets would need ";
  if (std::isfinite(cells)) {
    m << cells << " cells";
  } else {
    m << "more cells than can be counted";
  }
  m << "; the run builds at most " << static_cast<long long>(kMaxGridCells);
  // About eight cells a facet whatever the box: past that no box will do.
  if (8.0 * facetCount >= kMaxGridCells) {
    m << ", about eight per facet: split the canopy into parts of fewer than "
      << static_cast<long long>(kMaxGridCells / 8) << " facets";
  } else {
    m << ": make the box less flat or less elongated";
  }
  throw RunFailure(kExitRefusedCommandLine, m.str());
}

namespace {

// Kmc0, Kmo0 and Gstar are read unless the thermal adjustment sets the
// constants from the leaf temperature before every use (the leaf curves
// run without it).
bool kineticConstantsUsed(const RunSettings& s) { return s.useLeafCurves == 1 || s.useThermalModel != 1; }

void requireListCheck(bool ok, const std::string& error, const RunSettings& s) {
  if (!ok) throw RunFailure(kExitBadFile, s.ParameterFile + ": " + error);
}

}  // namespace

void requireListEntries(const RunSettings& s, const std::vector<Triangle>& facets, const InputParameters& p) {
  std::string error;
  const bool ok = s.useLeafCurves == 1 ? LeafPS::check_leaf_entries(1, p, 0, error)
                                       : LeafPS::check_list_entries(facets, p, s.useN_profile_Vcmax_Jmax, error);
  requireListCheck(ok, error, s);
}

std::vector<std::size_t> capacityEntriesRead(const RunSettings& s, const std::vector<Triangle>& facets,
                                             const InputParameters& p) {
  // By leaf number (the curves read leaf 1), or the day's entry.
  std::vector<std::size_t> read;
  if (s.useLeafCurves == 1 || s.useN_profile_Vcmax_Jmax == 0) {
    if (s.useLeafCurves == 1) read.push_back(0);
    for (const Triangle& f : facets) {
      if (s.useLeafCurves != 1 && f.leafID > 0) read.push_back(static_cast<std::size_t>(f.leafID - 1));
    }
  } else {
    read.push_back(static_cast<std::size_t>(PSparameters::dayIndex(p)));
  }
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  return read;
}

void requireDefinedLeafModel(const RunSettings& s, const std::vector<std::size_t>& read, const InputParameters& p) {
  const bool stomataUsed = s.useLeafCurves != 1 && (s.useStomataModel == 1 || s.useEnergyBalanceModel == 1);
  std::string problem = leafScalarsOutOfRange(p, stomataUsed, kineticConstantsUsed(s));

  // The list entries read; their positions exist: requireListEntries came first.
  for (const auto& list : {std::make_pair("VcmaxList", &p.VcmaxList), std::make_pair("JmaxList", &p.JmaxList)}) {
    for (std::size_t k : read) {
      const double v = (*list.second)[k];
      if (v > 0) continue;
      std::ostringstream entry;
      entry << list.first << " entry " << k << " (counting from 0) " << v;
      problem += (problem.empty() ? "" : ", ") + entry.str();
      break;
    }
  }
  if (problem.empty()) return;
  throw RunFailure(kExitBadFile, s.ParameterFile + " has " + problem +
                                     ", each must be above 0: the leaf model is undefined there; no light was traced");
}

void requireWritableOutputs(const std::vector<RunPath>& outputs, Log& log) {
  for (const RunPath& o : outputs) {
    // The failure file is written when it can be: the console has the reason too.
    if (o.kind == "failure") continue;
    // A table written in place (a device, a pipe, standard output by its
    // name) gets no record; a new one will be a file of its own.
    if (!o.besideTable.empty() && formats::writtenInPlace(o.besideTable)) continue;
    std::string reason;
    if (OutputFile::canOpen(o.path, &reason)) continue;
    if (o.kind == "result") log.diagnostic() << "Unable to open file" << std::flush;
    throw RunFailure(kExitBadFile, cannotOpenMessage(o.kind.c_str(), o.path, reason));
  }
}

std::string requireRunnableLeafModel(const RunSettings& s, const std::vector<Triangle>& facets,
                                     const ParameterFileRead& file, const std::vector<RunPath>& outputs, Log& log) {
  const InputParameters& parameters = file.parameters;
  requireListEntries(s, facets, parameters);
  const std::vector<std::size_t> entries = capacityEntriesRead(s, facets, parameters);
  checkCapacityLists(s, entries, file.findings, log);
  requireDefinedLeafModel(s, entries, parameters);
  if (s.useLeafCurves != 1) requireWritableOutputs(outputs, log);
  return noteUnusedValues(s, file.report, log);
}

void requireDefinedResults(const std::string& undefined, const InputParameters& p, bool stomataUsed,
                           const RunSettings& s, const char* what) {
  if (undefined.empty()) return;
  std::string m = "the results hold " + undefined + "; no " + what + " written";
  const std::string outOfRange = leafParametersOutOfRange(p, stomataUsed, kineticConstantsUsed(s));
  if (!outOfRange.empty()) {
    m += ": " + s.ParameterFile + " has " + outOfRange;
  } else {
    m += ": check the leaf parameters of " + s.ParameterFile;
    if (s.useWeatherDatafile == 1) m += " and the air temperatures of " + s.weatherFile;
  }
  throw RunFailure(kExitBadFile, m);
}

void requireDistinctFiles(const std::vector<RunPath>& inputs, const std::vector<RunPath>& outputs) {
  std::vector<formats::NamedPath> read, written;
  for (const RunPath& in : inputs) read.push_back({in.path, in.name});
  for (const RunPath& out : outputs) written.push_back({out.path, out.name});
  const std::string clash = formats::outputClash(read, written);
  if (!clash.empty()) throw RunFailure(kExitRefusedCommandLine, clash);
}

void requireOtherFile(const std::string& path, const std::string& name, const RunSettings& s) {
  const formats::FileIdentity id = formats::fileIdentity(path);
  const RunPlan plan = runPlan(s);
  std::vector<RunPath> files = plan.inputs;
  files.insert(files.end(), plan.outputs.begin(), plan.outputs.end());
  for (const RunPath& file : files) {
    if (!formats::sameFile(id, formats::fileIdentity(file.path))) continue;
    throw RunFailure(kExitRefusedCommandLine, name + " '" + path + "' is also " + file.name +
                                                  ": each file of the run needs a name of its own");
  }
}

void requireMemoryFor(const RunSettings& s, std::size_t facetCount, int slots, bool series, double cells) {
  // Per facet and hour: six doubles and an int of leaf results and the
  // light, as six series (with an output or an embedding program reading
  // them) or as their sum; compact results keep the six series of one hour
  // per facet. The grid: per facet its packed copy (96 bytes) and its
  // listings in about eight cells, per cell an offset and a bit. The BVH:
  // per facet its copy (104 bytes) and Embree's nodes and boxes (about 100).
  const double hours = slots;
  const double facets = static_cast<double>(facetCount);
  const double perFacetHour = series ? 12 * 8 + 4 : 7 * 8 + 4;
  const double results = facets * hours * perFacetHour + (series ? 0 : facets * 6 * 8);
  double engine = facets * 204;
  if (s.engine != "bvh") engine = facets * (96 + 8 * 4) + cells * 4.125;
  const double needed = results + engine + hours * 80;
  const MemoryLeft memory = memoryLeft();
  const double left = memory.bytes();
  if (needed <= left) return;
  std::ostringstream m;
  m << "the run needs about " << gigabytesText(needed) << " (" << facetCount << " facets x " << hours
    << " hours x " << perFacetHour << " bytes of results, and the " << (s.engine == "bvh" ? "BVH" : "grid")
    << "), more than the " << gigabytesText(left) << " "
    << (memory.limitedByProcess() ? "the process's memory limit leaves (ulimit -v)" : "available on this machine")
    << ": simulate fewer hours per run (positions " << argumentPosition("startHour") << " to "
    << argumentPosition("intervalHour") << "), or a smaller canopy";
  throw RunFailure(kExitBadFile, m.str());
}

void requireTraceableLattice(const RunSettings& s, int hours) {
  // A lattice of spacing nd over the box's top, one for the direct and one
  // for the diffuse light of every hour: its rays at the least, since a
  // slanted sun's lattice covers more.
  constexpr double kMaxLatticeRays = 1e12;  // a day at ten million lattice rays a second is 8.6e11
  const double area = (s.max_x - s.min_x) * (s.max_y - s.min_y);
  const double perLattice = area / (s.nd * s.nd);
  const double rays = 2.0 * hours * perLattice;
  if (rays <= kMaxLatticeRays) return;
  std::ostringstream m;
  m << "position " << argumentPosition("nd") << " (nd) " << s.nd << " cm gives about ";
  m.precision(3);
  m << rays << " lattice rays (" << perLattice << " a lattice";
  m.precision(6);
  m << " over the box's " << area << " cm2, two lattices in each of "
    << hours << " hours), more than 1e+12, which no machine traces in a day: give a larger spacing (0.1 to 1 cm "
    << "suits most canopies) or a smaller box; no light was traced";
  throw RunFailure(kExitRefusedCommandLine, m.str());
}
