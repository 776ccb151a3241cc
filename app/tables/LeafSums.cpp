/*
 * Adds up one facet-hour at a time and divides by area only when a mean is asked for. Results per
 * leaf area are first multiplied by the facet's area, while absorbedFlux and the parts of the
 * sunlit split go in as they come.
 */
#include "app/tables/LeafSums.h"

#include <limits>

namespace {

constexpr double kCm2ToM2 = 1e-4;

}  // namespace

double perArea(double sum, double area) {
  // Also catches a shaded area that rounding in area - sunlitArea leaves slightly below 0.
  return area > 0 ? sum / area : std::numeric_limits<double>::quiet_NaN();
}

void LeafSums::add(const Triangle& facet, const FacetResults& results, std::size_t f, std::size_t hour,
                   const TableFrame& table) {
  const std::size_t k = results.at(f, hour);
  // A facet of 2.5 cm2 counts as 0.00025 m2, so an A of 20 adds 0.005 to carbon.
  const double a = facet.area * kCm2ToM2;
  area += a;
  absorbed += results.absorbedFlux(k);
  carbon += results.A[k] * a;
  water += results.E[k] * a;
  temperatureArea += results.Tleaf[k] * a;
  const SunlitSplit split = sunlitSplit(facet, results, k, table, hour);
  sunlitArea += split.sunlitArea;
  sunlitAbsorbed += split.sunlitAbsorbed;
  shadedAbsorbed += split.shadedAbsorbed;
  sunlitCarbon += split.sunlitCarbon;
  shadedCarbon += split.shadedCarbon;
}

double LeafSums::meanPPFD() const { return perArea(absorbed, area); }
double LeafSums::meanTleaf() const { return perArea(temperatureArea, area); }
double LeafSums::sunlitPPFD() const { return perArea(sunlitAbsorbed, sunlitArea); }
double LeafSums::shadedPPFD() const { return perArea(shadedAbsorbed, shadedArea()); }
double LeafSums::sunlitA() const { return perArea(sunlitCarbon, sunlitArea); }
double LeafSums::shadedA() const { return perArea(shadedCarbon, shadedArea()); }
