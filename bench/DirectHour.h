#pragma once
// One direct hour of a black canopy on a fine lattice, as whole processes:
// the program itself (read, cells, tracing, leaf model, table) against a
// process that does the same with Embree 3 in place of the grid (read, scene
// build, tracing, table), on the same rays. Each is timed from its start to
// its end by the bench.

#include <cstddef>
#include <string>

#include "bench/CanopySet.h"
#include "bench/HourLattice.h"

struct DirectHourRow {
  bool ran = false;
  std::string canopy;
  std::string why;  // why it did not run, or what failed
  double nd = 0;    // cm
  std::size_t rays = 0;
  double canopypsSeconds = 0, embreeSeconds = 0;
  std::string embreeStages;   // the Embree process's own account of its stages
  double canopypsAbsorbed = 0, embreeAbsorbed = 0;  // umol s-1 over the table's facets
};

// The black copy of `canopy` (Kt = Kr = 0) and a weather file with the
// direct light of `sun` and no diffuse light are written into `folder`.
DirectHourRow measureDirectHour(const BenchCanopy& canopy, const SunHour& sun, double nd, double hour,
                                const std::string& folder);
