#pragma once
// The light a facet absorbed, as the facet results hold it: six series by
// the light's type and the face it met. This is the one place that writes
// absorbed light into the results; the tracer, the threads' held-back
// bookings and the repeats' means all book through it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/FacetResults.h"

// Which lattice a ray comes from, or whether a facet scattered it: the
// absorbed light is booked on the series of its type.
enum class LightType { Direct, Diffuse, Scattered };

// The series of the results that book light (directFront, directBack,
// diffuseFront, diffuseBack, scatteredFront, scatteredBack).
inline constexpr std::uint32_t kLightSeriesCount = 6;

// The number of the series that books light of this type met on this face
// (1 front, -1 back).
inline std::uint32_t lightSeriesIndex(LightType type, int face) {
  return 2 * static_cast<std::uint32_t>(type) + (face == 1 ? 0u : 1u);
}

// The members of the results that hold the series, in their order.
inline constexpr std::vector<double> FacetResults::*kLightSeriesMembers[kLightSeriesCount] = {
    &FacetResults::directFront,  &FacetResults::directBack,     &FacetResults::diffuseFront,
    &FacetResults::diffuseBack, &FacetResults::scatteredFront, &FacetResults::scatteredBack};

// Series k, facet-major like the results.
inline std::vector<double>& lightSeries(FacetResults& r, std::uint32_t k) { return r.*kLightSeriesMembers[k]; }
inline const std::vector<double>& lightSeries(const FacetResults& r, std::uint32_t k) {
  return r.*kLightSeriesMembers[k];
}

// Adds `flux` (umol s-1) to series `series` of `facet` at hour slot `slot`.
// The flux is added onto what is there, in this order: sums of many
// bookings round as the model always has.
inline void bookAbsorbed(FacetResults& results, std::size_t facet, std::uint32_t series, std::size_t slot,
                         double flux) {
  double& entry = lightSeries(results, series)[results.lightAt(facet, slot)];
  entry = flux + entry;
}
