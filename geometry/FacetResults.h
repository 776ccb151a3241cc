#pragma once
// What a run computes for every facet and simulated hour: the photon flux the
// facet absorbed, by light type and by the face the light met (written by the
// light tracer), and the leaf model's results (written by the leaf model).
// One contiguous array per quantity; entry at(f, i) is facet f (its position
// in the canopy) at hour index i, each facet's hours side by side.

#include <cstddef>
#include <vector>

class FacetResults {
 public:
  FacetResults() = default;
  // Every entry of every quantity 0.
  FacetResults(std::size_t facets, std::size_t hours);

  std::size_t facets() const { return facets_; }
  std::size_t hours() const { return hours_; }
  std::size_t at(std::size_t facet, std::size_t hour) const { return facet * hours_ + hour; }

  // Absorbed photon flux of the whole facet, umol s-1.
  std::vector<double> directFront, directBack;
  std::vector<double> diffuseFront, diffuseBack;
  std::vector<double> scatteredFront, scatteredBack;

  // Leaf model results.
  std::vector<double> Tleaf;  // degrees C
  std::vector<double> gs;     // mmol m-2 s-1
  std::vector<double> Ci;     // umol mol-1
  std::vector<double> Isat;   // umol m-2 s-1
  std::vector<double> A;      // net assimilation, umol m-2 s-1
  std::vector<int> RbcLim;    // 1 Rubisco-limited, 0 electron-transport-limited
  std::vector<double> E;      // transpiration, mmol H2O m-2 s-1

  // The air temperature the leaf model ran hour index i with, degrees C:
  // one entry per hour, as the leaf model set it (the parameter file's, or
  // the weather's of that hour), so that what follows from it (the
  // transpiration's air humidity) is never computed a second way.
  std::vector<double> airTemperature;

  // The facet's absorbed photon flux at entry k, umol s-1: the six light
  // series added front before back, direct, diffuse, scattered; the order
  // fixes the rounding.
  double absorbedFlux(std::size_t k) const {
    return directFront[k] + diffuseFront[k] + scatteredFront[k] + directBack[k] + diffuseBack[k] +
           scatteredBack[k];
  }

  // That flux over the facet's area (cm2) in m2 is its absorbed PPFD,
  // umol m-2 s-1; 0 for a facet of zero area, which can absorb nothing. The
  // leaf model divides by the area, the result table multiplies by its
  // reciprocal: two roundings of one quotient, each kept as the stored
  // results have it.
  double leafModelPPFD(std::size_t k, double area) const { return area == 0 ? 0.0 : absorbedFlux(k) / (1e-4 * area); }
  double tablePPFD(std::size_t k, double area) const {
    if (area == 0) return 0.0;
    const double F = 1 / (1e-4 * area);
    return absorbedFlux(k) * F;
  }

 private:
  std::size_t facets_ = 0;
  std::size_t hours_ = 0;
};
