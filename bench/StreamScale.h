#pragma once
// Stream mode at scale: the grid against the BVH engine ray by ray on the
// soybean example, the 300k canopy and the 2.7 M canopy tiled from it (3 x 3),
// and whole stream-mode days with their stages on a growing number of
// threads, each table compared with the 1-thread one; with --big, the day
// of the 10.8 M canopy (6 x 6 tiles).

#include <ostream>
#include <string>
#include <vector>

#include "bench/CanopySet.h"
#include "bench/HourLattice.h"
#include "bench/WholeDay.h"
#include "inputs/InputParameters.h"

// Both engines on the same rays, one thread each: the direct lattice of the
// first-hit hour (first hits only) and rays scattered from the hits the grid
// finds, in directions drawn from a fixed sequence.
struct EngineRayRow {
  std::string canopy;
  std::size_t facets = 0;
  bool gridBuilt = false, bvhBuilt = false;  // the grid refuses canopies past its cell limit
  double gridBuild = 0, bvhBuild = 0;        // seconds, the BVH's on every core
  std::size_t lattice = 0, scattered = 0;    // rays
  double gridLattice = 0, bvhLattice = 0, gridScattered = 0, bvhScattered = 0;  // seconds
  std::size_t sameLattice = 0, sameScattered = 0;  // rays on which both meet the same facet, or none
};
EngineRayRow measureEngineRays(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                               int raysPerSide);

// A canopy's stream-mode days on one engine by thread count.
struct StreamDays {
  std::string canopy, engine;
  std::vector<ScalingRow> rows;  // the first is the 1-thread run, the reference of the others' tables
};
StreamDays runStreamDays(const BenchCanopy& canopy, const std::string& engine, const std::vector<int>& threads,
                         int raysPerSide, double nd, const std::string& folder, std::ostream& progress);

struct ScaleReport {
  std::vector<EngineRayRow> rays;
  std::vector<StreamDays> days;
};
void writeScaleReport(std::ostream& out, const ScaleReport& report);
