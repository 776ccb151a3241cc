// The canopy-file reader on arbitrary bytes (the first byte chooses the
// layout), then the grid over a fixed box, a few traced rays and the table
// lines, as a run would do with what was read.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "app/CanopyReader.h"
#include "tracing/CellCount.h"
#include "app/ResultWriter.h"
#include "app/RunFailure.h"
#include "shared/Constants.h"
#include "tracing/Grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int modelType = data[0] % 8;  // 1 to 4 are the layouts; 0, 5, 6, 7 read like 1
  const std::string path = writeFuzzFile("canopy", data + 1, size - 1);

  InputParameters p;
  p.KtList.assign(21, 0.05);
  p.KrList.assign(21, 0.1);
  const double nd = 2;  // cm
  Grid grid(nd * nd * 1e-4);
  bool read = true;
  try {
    import_data(modelType, path, grid, 0.05, 0.1, 12, 12, 1, p);
  } catch (const RunFailure&) {
    read = false;
  }
  std::remove(path.c_str());
  if (!read || grid.get_triangles().empty()) return 0;

  // What the reader lets through: finite numbers, optics that absorb at
  // least nothing, a finite area.
  for (const Triangle* t : grid.get_triangles()) {
    if (!(t->Kr >= 0 && t->Kt >= 0 && t->Kr + t->Kt <= 1) || !std::isfinite(t->area)) std::abort();
  }

  // The box of the small example, cm.
  const Point3D lower(0, 0, 0), upper(40, 40, 60);
  const int facets = static_cast<int>(grid.get_triangles().size());
  if (!(totalCells(predictCellCounts(lower, upper, facets)) < kMaxGridCells)) return 0;
  grid.setup_cells(lower, upper);

  // A few direct rays of an afternoon sun and diffuse rays of random
  // directions, each carrying a hundred times the cut-off.
  Ray ray;
  ray.photonFlux = 100 * nd * nd * 1e-4;
  for (int lightType = 1; lightType <= 2; ++lightType) {
    for (double x = 0; x < 40 - nd; x += 7) {
      for (double y = 0; y < 40 - nd; y += 7) {
        ray.origin = Point3D(x, y, 60);
        ray.direction = lightType == 1 ? Vector3D(0.3, -0.2, -0.93).hat() : Vector3D(true);
        double tmin = kHugeValue;
        grid.hit(ray, tmin, 0, lightType);
      }
    }
  }

  std::ostringstream table;
  table << std::fixed;
  for (const Triangle* t : grid.get_triangles()) writeFacetLine(table, *t);
  return 0;
}
