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
  // Every entry of every quantity 0. Without `lightSeries` the results are
  // compact: the six light series hold the hour being traced only (entry
  // lightAt(f, i) is facet f's), and closeHour(i) keeps their sum, the
  // facet's absorbed flux, in `absorbed`: 60 bytes a facet-hour instead of
  // 100, and every value the leaf model and the result table read the same
  // in every bit.
  FacetResults(std::size_t facets, std::size_t hours, bool lightSeries = true);

  std::size_t facets() const { return facets_; }
  std::size_t hours() const { return hours_; }
  std::size_t at(std::size_t facet, std::size_t hour) const { return facet * hours_ + hour; }
  bool keepsLightSeries() const { return absorbed.empty(); }
  // The entry of the light series that books facet f's light at hour i.
  std::size_t lightAt(std::size_t facet, std::size_t hour) const {
    return keepsLightSeries() ? at(facet, hour) : facet;
  }
  // Compact results: hour i is traced; its light's sums are kept and the
  // series cleared for the next hour. Nothing to do with the series kept.
  void closeHour(std::size_t hour);

  // Absorbed photon flux of the whole facet, umol s-1.
  std::vector<double> directFront, directBack;
  std::vector<double> diffuseFront, diffuseBack;
  std::vector<double> scatteredFront, scatteredBack;
  // Compact results only: the absorbed flux of every facet-hour, umol s-1,
  // the six series' sum as absorbedFlux forms it.
  std::vector<double> absorbed;
  // With the near-infrared band: the near-infrared each facet-hour absorbed,
  // W, entry at(f, i); empty without it.
  std::vector<double> absorbedNir;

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
    if (!absorbed.empty()) return absorbed[k];
    return seriesSum(k);
  }

 private:
  double seriesSum(std::size_t k) const {
    return directFront[k] + diffuseFront[k] + scatteredFront[k] + directBack[k] + diffuseBack[k] +
           scatteredBack[k];
  }

 public:

  // That flux over the facet's area (cm2) in m2 is its absorbed PPFD,
  // umol m-2 s-1; 0 for a facet of zero area, which can absorb nothing. The
  // leaf model divides by the area, the result table multiplies by its
  // reciprocal: two roundings of one quotient, each kept as the stored
  // results have it.
  double leafModelPPFD(std::size_t k, double area) const { return area == 0 ? 0.0 : absorbedFlux(k) / (1e-4 * area); }
  // The near-infrared the energy balance takes, W m-2 of leaf, divided as
  // leafModelPPFD; -1 without the band (the balance's 2 x PAR rule).
  double leafModelNir(std::size_t k, double area) const {
    if (absorbedNir.empty()) return -1;
    return area == 0 ? 0.0 : absorbedNir[k] / (1e-4 * area);
  }
  double tablePPFD(std::size_t k, double area) const {
    if (area == 0) return 0.0;
    const double F = 1 / (1e-4 * area);
    return absorbedFlux(k) * F;
  }

 private:
  std::size_t facets_ = 0;
  std::size_t hours_ = 0;
};
