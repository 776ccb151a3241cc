#pragma once
// The near-infrared band on the validation page's random canopies: leaves
// that scatter most of the light, traced as a run traces the band (streams
// of band 1, Russian roulette in place of the cut-off), with the share of
// the beam the leaves absorbed and what the budget says of the tracing.

#include <cstdint>

#include "geometry/Vector3D.h"
#include "validation/RandomCanopy.h"

struct NirShare {
  double absorbed = 0;  // share of the incident beam the leaves kept
  double closure = 0;   // |incident - accounted| / incident
  double cutOff = 0;    // |below_cutoff| / incident: the roulette's net, 0 in expectation
  double raysPerLatticeRay = 0;
};

// The direct lattice along `sun` (spacing nd, cm) over the canopy of
// `plan`, whose leaves carry the band's optics in Kr and Kt, over a black
// ground, from the streams of `seed` on `threads` threads.
NirShare traceNirShare(const RandomCanopyPlan& plan, const Vector3D& sun, double nd, std::uint32_t seed,
                       int threads);
