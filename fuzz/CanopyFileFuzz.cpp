// The canopy-file reader on arbitrary bytes (the first byte chooses the
// layout), then the grid over a fixed box, a few traced rays and the table
// lines, as a run would do with what was read.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/CanopyReader.h"
#include "app/tables/ResultWriter.h"
#include "app/settings/RunFailure.h"
#include "fuzz/FuzzInput.h"
#include "geometry/FacetResults.h"
#include "shared/RandomSequence.h"
#include "tracing/grid/CellCount.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/grid/Grid.h"
#include "tracing/rays/LightTracer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int modelType = data[0] % 8;  // 1 to 4 are the layouts; 0, 5, 6, 7 read like 1
  const std::string path = writeFuzzFile("canopy", data + 1, size - 1);

  InputParameters p;
  p.KtList.assign(21, 0.05);
  p.KrList.assign(21, 0.1);
  const double nd = 2;  // cm
  std::vector<Triangle> facets;
  try {
    facets = import_data(modelType, path, 0.05, 0.1, p, quietLog());
  } catch (const RunFailure&) {
    facets.clear();
  }
  std::remove(path.c_str());
  if (facets.empty()) return 0;

  // What the reader lets through: finite numbers, optics that absorb at
  // least nothing, a finite area.
  for (const Triangle& t : facets) {
    if (!(t.Kr >= 0 && t.Kt >= 0 && t.Kr + t.Kt <= 1) || !std::isfinite(t.area)) std::abort();
  }

  // The box of the small example, cm.
  const Point3D lower(0, 0, 0), upper(40, 40, 60);
  if (!(totalCells(predictCellCounts(lower, upper, static_cast<int>(facets.size()))) < kMaxGridCells)) return 0;
  const Grid grid(facets, lower, upper);
  FacetResults results(facets.size(), 1);
  RandomSequence random;
  LightTracer tracer(grid, facets, results, random, nd * nd * 1e-4, quietLog());

  // A few direct rays of an afternoon sun and diffuse rays of random
  // directions, each carrying a hundred times the cut-off.
  const double flux = 100 * nd * nd * 1e-4;
  for (LightType type : {LightType::Direct, LightType::Diffuse}) {
    for (double x = 0; x < 40 - nd; x += 7) {
      for (double y = 0; y < 40 - nd; y += 7) {
        const Vector3D d =
            type == LightType::Direct ? Vector3D(0.3, -0.2, -0.93).hat() : drawDiffuseDirection(random);
        tracer.trace(Ray(Point3D(x, y, 60), d, flux), 0, type);
      }
    }
  }

  std::ostringstream table;
  table << std::fixed;
  for (std::size_t f = 0; f < facets.size(); ++f) writeFacetLine(table, facets[f], results, f);
  return 0;
}
