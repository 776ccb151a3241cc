#pragma once
// How a run traces its light, hour after hour: the lattice over the box,
// the random mode with its seed and threads, the repeats of stream mode, the
// sky of the diffuse lattice and the ground.

#include <cstdint>

#include "tracing/rays/DiffuseSky.h"
#include "tracing/rays/LightTracer.h"

// The near-infrared band's rays end by Russian roulette below this share of
// their lattice ray's flux (LightTracer::set_roulette): a quarter keeps the
// band's rays to about ten for each lattice ray on the soybean canopy, and
// the roulette's net under 0.1 % of the band's light.
inline constexpr double kNirRouletteShare = 0.25;

struct LightTracing {
  RayLattice lattice;         // the box's x and y, its top and the spacing nd
  bool streams = false;       // stream mode: every lattice ray draws from a stream of its own
  std::uint32_t seed = 1;     // stream mode's seed
  int threads = 1;            // tracing threads, 1 or more
  int repeats = 1;            // stream mode: each hour traced with seeds seed .. seed + repeats - 1
  Sky sky = Sky::Uniform;
  double soilReflectance = 0;  // 0 to 1
  // The band traced (0 the PAR; 1 the near-infrared, stream mode only): its
  // lattices draw from streams of their own, lattice numbers 2 band (direct)
  // and 2 band + 1 (diffuse), so one band's light is the same with or
  // without the other.
  std::uint32_t band = 0;
  // Russian roulette below this share of a lattice ray's flux (0: the
  // cut-off at rayArea instead; see LightTracer::set_roulette).
  double rouletteShare = 0;

  // The m2 of ground one lattice ray stands for (nd x nd cm2), multiplied
  // in this order; also the cut-off flux of scattered rays.
  double rayArea() const { return lattice.nd * lattice.nd * 1e-4; }
  // The flux (umol s-1) a lattice ray carries under a PPFD: the PPFD over
  // the ray's ground area, multiplied in this order.
  double rayFlux(double ppfd) const { return ppfd * lattice.nd * lattice.nd * 1e-4; }
};
