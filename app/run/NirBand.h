#pragma once
// The near-infrared band of a run (--bands par,nir, stream mode only): the
// canopy's facets with their near-infrared optics, the near-infrared above
// the canopy every hour, and how the hour integrator traces it beside the
// PAR, from streams of its own. Its light is energy: W of a facet, W m-2 of
// the ground above the canopy; results and a budget of its own.

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "climate/Climate.h"
#include "geometry/Triangle.h"
#include "inputs/InputParameters.h"
#include "tracing/hours/LightTracing.h"

// A green leaf's near-infrared reflectance and transmittance: it absorbs
// 0.15 and scatters 0.85, Goudriaan's leaf scattering coefficient of the
// near-infrared.
inline constexpr double kGreenLeafNirReflectance = 0.43;
inline constexpr double kGreenLeafNirTransmittance = 0.42;

// W m-2 of near-infrared per umol m-2 s-1 of PPFD above the canopy, when
// the weather keeps no shortwave: the direct beam carries about 55 % of its
// shortwave in the near-infrared and 45 % as PAR (4.57 umol J-1), the
// diffuse sky about 40 % and 60 %.
inline constexpr double kDirectNirPerPpfd = (0.55 / 0.45) / 4.57;
inline constexpr double kDiffuseNirPerPpfd = (0.40 / 0.60) / 4.57;


// The near-infrared above the canopy by hour index, W m-2 on a horizontal
// plane, and what it was taken from, as the run record says it.
struct NirIncident {
  std::vector<double> direct, diffuse;
  std::string source;
};

// The band's leaf optics, and where they came from as the run record says.
struct NirFacets {
  std::vector<Triangle> facets;
  std::string source;
};

// The facets with the band's optics in Kr and Kt: the near-infrared optics
// file beside the canopy (formats/NirOpticsFile.h), when there is one, facet
// by facet; else NirKrList and NirKtList by leaf number (entry k for leaf
// number k, entry 0 for facets of no leaf, the last entry for leaf numbers
// past the list's end, so that one value serves every facet), a green
// leaf's where a list is not given. The lists' ranges are checked with the
// parameter file's. Throws RunFailure (status 2) for an optics file that
// cannot be read or does not give one line per facet.
NirFacets nirFacets(const std::vector<Triangle>& facets, const InputParameters& parameters,
                    const RunSettings& settings);

// The near-infrared optics file beside the run's canopy file, when the
// band is on and the file is there; empty otherwise.
std::string nirOpticsFileOf(const RunSettings& settings);

// Every hour's near-infrared: the weather's shortwave less its PAR where the
// weather file's site file keeps it (nirPerPpfd), else the PAR's by the
// ratios above.
NirIncident nirIncident(const RunSettings& settings, const Climate& climate);

// How the band is traced: the PAR's lattice, streams, sky and threads, the
// ground's near-infrared reflectance, streams of band 1 and the roulette.
LightTracing nirTracing(LightTracing par, const RunSettings& settings);
