#pragma once
// The rays a day of the model spends most of its time on: scattered rays,
// leaving leaves in the directions the leaf optics draw. The grid's walk
// against Embree 3 on the same rays, split by whether the walk wraps round
// through a side face before it ends: those rays Embree meets only in a
// canopy tiled by its period, the others in the canopy alone.

#include <cstddef>
#include <string>

#include "inputs/InputParameters.h"
#include "bench/CanopySet.h"
#include "bench/HourLattice.h"

struct ScatteredRayRow {
  std::string canopy;
  std::size_t facets = 0;
  double nd = 0;  // cm, the direct lattice the rays were scattered from
  std::size_t rays = 0, wrapping = 0;
  std::size_t meeting = 0;  // rays that meet a facet
  // Fastest pass of each, seconds.
  double gridAll = 0, gridStraight = 0, gridWrapping = 0;
  bool embree = false;
  int tiles = 0;                // tiles per side of the tiled scene
  double embreeTiled = 0;       // every ray, the tiled canopy
  double embreeStraight = 0;    // the rays that do not wrap, the canopy alone
  std::size_t sameTiled = 0;    // rays on which the tiled scene finds the walk's facet, or both none
  std::size_t sameStraight = 0;
};

// The first scattered generation of hour `sun`'s direct lattice at spacing
// nd: for every lattice ray that meets a leaf, its five reflected rays and
// its transmitted one, drawn as the tracer draws them. Each search is timed
// `repetitions` times.
ScatteredRayRow measureScatteredRays(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                                     double nd, int repetitions);
