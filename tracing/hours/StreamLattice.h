#pragma once
// A lattice traced on several threads, each lattice ray drawing from a
// random stream of its own (RandomSequence::startStream): rows of the
// lattice's cells go to whichever thread is free, their bookings are held back per
// row and added strictly row by row (while later rows are traced), so the
// results are the same for any number of threads and any schedule.

#include <cstdint>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "shared/Log.h"
#include "shared/ThreadPool.h"
#include "tracing/grid/RayEngine.h"
#include "tracing/rays/LightBudget.h"
#include "tracing/rays/LightTracer.h"

struct StreamTracing {
  std::uint32_t seed = 1;
  int threads = 1;     // 1 or more
  double rayArea = 0;  // m2 of one lattice ray: the cut-off flux of scattered rays
  Sky sky = Sky::Uniform;
  double soilReflectance = 0;
  std::uint32_t band = 0;   // the lattices' streams: 2 band + 0 direct, + 1 diffuse
  double rouletteShare = 0;  // Russian roulette below this share of the lattice flux (0: the cut-off)
  // Threads kept between calls, with at least `threads`; null: threads
  // started for the call. Not owned.
  ThreadPool* pool = nullptr;
};

// What a lattice sent in: its rays and their flux together (umol s-1).
struct LatticeLight {
  long rays = 0;
  double incident = 0;
};

// One lattice of an hour: its type (Direct, every ray along `sun`, or
// Diffuse) and the flux of a whole cell's ray (umol s-1).
struct StreamLattice {
  LightType type = LightType::Direct;
  Vector3D sun;
  double flux = 0;
};

// Traces the direct (type Direct, every ray along `sun`) or the diffuse
// lattice of hour index `hour` on the stratified lattice of `lattice`'s box
// (StratifiedLattice.h), a whole cell's ray with `flux` (umol s-1); books on
// `results` at hour slot `bookAt` (the hour itself, or 0 of a table of one
// hour) and on `budget` (which has the hour). `tracedRays` grows by every
// ray traced.
LatticeLight traceLatticeInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                   FacetResults& results, LightBudget& budget, const RayLattice& lattice,
                                   LightType type, const Vector3D& sun, double flux, int hour, std::size_t bookAt,
                                   const StreamTracing& how, std::uint64_t& tracedRays, Log& log);

// The same for several lattices of hour index `hour` at once, their rows
// shared out over one set of threads (no thread waits between them), with
// the results of tracing them one after the other in the order given.
std::vector<LatticeLight> traceLatticesInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                                 FacetResults& results, LightBudget& budget, const RayLattice& lattice,
                                                 const std::vector<StreamLattice>& lattices, int hour,
                                                 std::size_t bookAt, const StreamTracing& how,
                                                 std::uint64_t& tracedRays, Log& log);
