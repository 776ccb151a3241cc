/*
 * Stops a run whose input or results cannot be used, by throwing a RunFailure that names the file
 * or the positions concerned. Most checks depend on the settings, the parameters and the imported
 * facets, and so can run before any light is traced; requireDefinedResults judges finished results
 * instead. requireListEntries has to pass before requireDefinedLeafModel, which indexes the lists
 * without a bounds check of its own.
 */
#include "app/RunChecks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/OutputFile.h"
#include "app/RunFailure.h"
#include "app/UndefinedResults.h"
#include "physiology/PSparameters.h"
#include "physiology/LeafPS.h"
#include "tracing/CellCount.h"

void requireFacets(const RunSettings& s, std::size_t facetCount) {
  if (facetCount == 0) throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds no facet");
  // Past this check the count can be narrowed to int, the type that requireGridFits takes.
  if (facetCount > static_cast<std::size_t>(INT_MAX)) {
    throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds more facets than the grid can count");
  }
}

void requireGridFits(const RunSettings& s, int facetCount) {
  const CellCounts counts =
      predictCellCounts(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z), facetCount);
  const double cells = totalCells(counts);
  // Written so that a NaN count fails the comparison and is refused too; the message then takes
  // the branch without a number.
  if (cells < kMaxGridCells) return;
  std::ostringstream m;
  m << "positions " << argumentPosition("min_x") << " to " << argumentPosition("max_z") << " (x " << s.min_x
    << " to " << s.max_x << ", y " << s.min_y << " to " << s.max_y << ", z " << s.min_z << " to " << s.max_z
    << ") give a box whose grid for " << facetCount << " facets would need ";
  if (std::isfinite(cells)) {
    m << cells << " cells";
  } else {
    m << "more cells than can be counted";
  }
  m << "; the run builds at most " << static_cast<long long>(kMaxGridCells)
    << ": make the box less flat or less elongated";
  throw RunFailure(kExitRefusedCommandLine, m.str());
}

namespace {

void requireListCheck(bool ok, const std::string& error, const RunSettings& s) {
  if (!ok) throw RunFailure(kExitBadFile, s.ParameterFile + ": " + error);
}

}  // namespace

void requireListEntries(const RunSettings& s, const std::vector<Triangle>& facets, const InputParameters& p) {
  std::string error;
  requireListCheck(LeafPS::check_list_entries(facets, p, s.useN_profile_Vcmax_Jmax, error), error, s);
}

void requireCurveListEntries(const RunSettings& s, const InputParameters& p) {
  std::string error;
  requireListCheck(LeafPS::check_leaf_entries(1, p, 0, error), error, s);
}

void requireDefinedLeafModel(const RunSettings& s, const std::vector<Triangle>& facets, const InputParameters& p) {
  // The curves mode leaves the stomatal parameters out of the check; in a facet run either of the
  // two switches brings them in.
  const bool stomataUsed = s.useLeafCurves != 1 && (s.useStomataModel == 1 || s.useEnergyBalanceModel == 1);
  std::string problem = leafScalarsOutOfRange(p, stomataUsed);

  // The list entries read: by leaf number (the curves read leaf 1), or the
  // day's entry. Their positions exist: requireListEntries came first.
  std::vector<std::size_t> read;
  if (s.useLeafCurves == 1 || s.useN_profile_Vcmax_Jmax == 0) {
    if (s.useLeafCurves == 1) read.push_back(0);
    for (const Triangle& f : facets) {
      // Leaf numbers count from 1 and entries from 0, so leafID 3 reads entry 2. The guard also
      // keeps a leafID of 0 from wrapping to a huge index in the cast.
      if (s.useLeafCurves != 1 && f.leafID > 0) read.push_back(static_cast<std::size_t>(f.leafID - 1));
    }
  } else {
    read.push_back(static_cast<std::size_t>(PSparameters::dayIndex(p)));
  }
  // Many facets share a leaf, and unique drops only neighbouring duplicates, hence the sort: 2, 0,
  // 2 becomes 0, 2. It also makes the entry reported below the lowest bad one.
  std::sort(read.begin(), read.end());
  read.erase(std::unique(read.begin(), read.end()), read.end());
  for (const auto& list : {std::make_pair("VcmaxList", &p.VcmaxList), std::make_pair("JmaxList", &p.JmaxList)}) {
    for (std::size_t k : read) {
      const double v = (*list.second)[k];
      // The test is for what is good, so that a NaN entry counts as a problem as well as 0 or a
      // negative one.
      if (v > 0) continue;
      std::ostringstream entry;
      entry << list.first << " entry " << k << " (counting from 0) " << v;
      problem += (problem.empty() ? "" : ", ") + entry.str();
      // One bad entry per list is enough, but the outer loop goes on, so a single message can name
      // the scalars and both lists.
      break;
    }
  }
  if (problem.empty()) return;
  throw RunFailure(kExitBadFile, s.ParameterFile + " has " + problem +
                                     ", each must be above 0: the leaf model is undefined there; no light was traced");
}

void requireWritableTable(const std::string& path, Log& log) {
  std::string reason;
  if (OutputFile::canOpen(path, &reason)) return;
  log.diagnostic() << "Unable to open file" << std::flush;
  throw RunFailure(kExitBadFile, cannotOpenMessage("result", path, reason));
}

void requireWritableBudget(const std::string& path) {
  std::string reason;
  if (!OutputFile::canOpen(path, &reason)) throw RunFailure(kExitBadFile, cannotOpenMessage("budget", path, reason));
}

void requireDefinedResults(const std::string& undefined, const InputParameters& p, bool stomataUsed,
                           const RunSettings& s, const char* what) {
  if (undefined.empty()) return;
  std::string m = "the results hold " + undefined + "; no " + what + " written";
  // Parameters known to be out of range are the likeliest cause and are named alone; the general
  // advice, with the weather file if one was used, is for when none is found.
  const std::string outOfRange = leafParametersOutOfRange(p, stomataUsed);
  if (!outOfRange.empty()) {
    m += ": " + s.ParameterFile + " has " + outOfRange;
  } else {
    m += ": check the leaf parameters of " + s.ParameterFile;
    if (s.useWeatherDatafile == 1) m += " and the air temperatures of " + s.weatherFile;
  }
  throw RunFailure(kExitBadFile, m);
}
