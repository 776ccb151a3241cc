#pragma once
// One canopy under the direct lattice of the first-hit hour: the first-hit
// comparison (FirstHit.h) and the whole tracing of the lattice with
// scattering (DirectLattice.h), on a grid built as a run builds it.

#include <cstddef>
#include <memory>
#include <string>

#include "inputs/InputParameters.h"
#include "bench/CanopySet.h"
#include "bench/DirectLattice.h"
#include "bench/FirstHit.h"
#include "bench/TileRange.h"
#include "geometry/Vector3D.h"

class EmbreeScene;

// The sun of one hour, from the computed climate of the bench day.
struct SunHour {
  Vector3D direction;
  double directPPFD = 0;  // umol m-2 s-1
};
SunHour sunAt(const InputParameters& parameters, double hour);

struct HourLatticeRow {
  std::string canopy;
  std::size_t facets = 0, placed = 0, cells = 0;
  int raysPerSide = 0;
  double nd = 0;  // cm
  TileRange tiles;
  std::size_t sceneTriangles = 0;  // 0 without Embree
  double sceneBuildSeconds = 0;
  FirstHitFigures hit;
  LatticeTraceFigures trace;
};

// `scene` may be null (no Embree); passes are repeated `repetitions` times.
HourLatticeRow measureHourLattice(const BenchCanopy& canopy, const InputParameters& parameters, const SunHour& sun,
                                  int raysPerSide, const EmbreeScene* scene, int repetitions);

// The canopy tiled for the sun's direction; null when built without Embree.
// Shared: its owner need not see the Embree type to release it.
std::shared_ptr<const EmbreeScene> sceneFor(const BenchCanopy& canopy, const InputParameters& parameters,
                                      const SunHour& sun);
