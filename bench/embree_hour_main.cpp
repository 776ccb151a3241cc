// canopyps_embree_hour CANOPY MIN_X MAX_X MIN_Y MAX_Y MIN_Z MAX_Z ND SUN_X SUN_Y SUN_Z FLUX TABLE
// The whole process of one direct hour of a black canopy with Embree 3 in
// place of the model's grid, for the comparison of whole processes: read the
// canopy (layout 2, the model's reader), build the scene of the canopy tiled
// by its period, trace the direct lattice's rays (the run's origins and
// order) to the first facet each meets, book each ray's flux there, and
// write every facet's absorbed PPFD. One thread throughout. Prints its
// stages' seconds on standard error.

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/run/CanopyReader.h"
#include "bench/CanopySet.h"
#include "bench/EmbreeScene.h"
#include "bench/Lattice.h"
#include "inputs/InputParameters.h"
#include "shared/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 14) {
    std::cerr << "usage: canopyps_embree_hour CANOPY MIN_X MAX_X MIN_Y MAX_Y MIN_Z MAX_Z ND SUN_X SUN_Y SUN_Z FLUX "
                 "TABLE"
              << std::endl;
    return 1;
  }
  const Clock::time_point start = Clock::now();
  CanopyBox box;
  box.min_x = std::atof(argv[2]), box.max_x = std::atof(argv[3]);
  box.min_y = std::atof(argv[4]), box.max_y = std::atof(argv[5]);
  box.min_z = std::atof(argv[6]), box.max_z = std::atof(argv[7]);
  const double nd = std::atof(argv[8]);
  const Vector3D sun(std::atof(argv[9]), std::atof(argv[10]), std::atof(argv[11]));
  const double flux = std::atof(argv[12]);

  InputParameters parameters;
  Log log(true);
  const std::vector<Triangle> facets = import_data(2, argv[1], 0, 0, parameters, log);
  const double readSeconds = since(start);

  Clock::time_point stage = Clock::now();
  const EmbreeScene scene(facets, box, TileRange(), RTC_BUILD_QUALITY_MEDIUM);
  const double buildSeconds = since(stage);

  stage = Clock::now();
  std::vector<double> absorbed(facets.size(), 0.0);
  for (const Point3D& origin : latticeOrigins(box, nd)) {
    const unsigned primitive = scene.intersect(origin, sun);
    if (primitive != EmbreeScene::kMiss) absorbed[static_cast<std::size_t>(scene.facetOf(primitive).facet)] += flux;
  }
  const double traceSeconds = since(stage);

  stage = Clock::now();
  std::ofstream out(argv[13]);
  std::string line;
  char number[64];
  for (std::size_t f = 0; f < facets.size(); ++f) {
    line = std::to_string(f + 1);
    line += '\t';
    const double ppfd = absorbed[f] / (facets[f].area * 1e-4);
    line.append(number, std::to_chars(number, number + sizeof number, ppfd, std::chars_format::fixed, 1).ptr);
    line += '\n';
    out << line;
  }
  out.close();
  const double writeSeconds = since(stage);
  double total = 0;
  for (double a : absorbed) total += a;
  std::cerr.precision(10);
  std::cerr << "read " << readSeconds << " s, scene " << buildSeconds << " s (" << scene.triangleCount()
            << " triangles), trace " << traceSeconds << " s, write " << writeSeconds << " s; absorbed " << total
            << std::endl;
  return out ? 0 : 2;
}
