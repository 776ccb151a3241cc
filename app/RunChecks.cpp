#include "app/RunChecks.h"

#include <climits>
#include <cmath>
#include <ostream>
#include <sstream>

#include "app/OutputFile.h"
#include "app/RunFailure.h"
#include "app/UndefinedResults.h"
#include "physiology/LeafPS.h"
#include "tracing/CellCount.h"

void requireFacets(const RunSettings& s, std::size_t facetCount) {
  if (facetCount == 0) throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds no facet");
  if (facetCount > static_cast<std::size_t>(INT_MAX)) {
    throw RunFailure(kExitBadFile, "canopy model file '" + s.Model + "' holds more facets than the grid can count");
  }
}

void requireGridFits(const RunSettings& s, int facetCount) {
  const CellCounts counts =
      predictCellCounts(Point3D(s.min_x, s.min_y, s.min_z), Point3D(s.max_x, s.max_y, s.max_z), facetCount);
  const double cells = totalCells(counts);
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

void requireWritableTable(const std::string& path, Log& log) {
  if (OutputFile::canOpen(path)) return;
  log.diagnostic() << "Unable to open file" << std::flush;
  throw RunFailure(kExitBadFile, "cannot open result file '" + path + "' for writing");
}

void requireWritableBudget(const std::string& path) {
  if (!OutputFile::canOpen(path)) throw RunFailure(kExitBadFile, "cannot open budget file '" + path + "' for writing");
}

void requireDefinedResults(const std::string& undefined, const InputParameters& p, bool stomataUsed,
                           const RunSettings& s, const char* what) {
  if (undefined.empty()) return;
  std::string m = "the results hold " + undefined + "; no " + what + " written";
  const std::string outOfRange = leafParametersOutOfRange(p, stomataUsed);
  if (!outOfRange.empty()) {
    m += ": " + s.ParameterFile + " has " + outOfRange;
  } else {
    m += ": check the leaf parameters of " + s.ParameterFile;
    if (s.useWeatherDatafile == 1) m += " and the air temperatures of " + s.weatherFile;
  }
  throw RunFailure(kExitBadFile, m);
}
