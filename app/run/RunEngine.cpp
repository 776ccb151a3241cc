/*
 * Refuses first and builds second: the grid's cells are predicted from the box and facet count,
 * memory is weighed against that prediction, and only then is an engine allocated.
 */
#include "app/run/RunEngine.h"

#include <ostream>

#include "app/run/RunChecks.h"
#include "tracing/bvh/BvhEngine.h"
#include "tracing/grid/Grid.h"

std::unique_ptr<RayEngine> buildRunEngine(const RunSettings& s, const std::vector<Triangle>& facets, int hours,
                                          bool lightSeries, RunSummary& summary, Log& log) {
  const Point3D p0(s.min_x, s.min_y, s.min_z), p1(s.max_x, s.max_y, s.max_z);
  const bool bvh = s.engine == "bvh";
  // The cast to int relies on requireFacets having run earlier, which refuses more than INT_MAX
  // facets. The BVH has no cells, and its memory estimate goes by facets alone.
  const double cells = bvh ? 0 : requireGridFits(s, static_cast<int>(facets.size()));
  requireMemoryFor(s, facets.size(), hours, lightSeries, cells);
  if (bvh) {
    std::unique_ptr<RayEngine> engine = makeBvhEngine(facets, p0, p1, s.threads);
    summary.cells = 0;
    log.progress() << "setup BVH OK (" << facets.size() << " triangles)" << std::endl;
    return engine;
  }
  auto grid = std::make_unique<Grid>(facets, p0, p1);
  summary.cells = grid->get_cells().size();
  log.progress() << "setup cells OK, total " << grid->get_cells().size() << " cells (" << facets.size()
                 << " triangles)" << std::endl;
  return grid;
}
