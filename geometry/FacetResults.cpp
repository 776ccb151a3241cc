/*
 * Sizes and zeroes the result arrays and, for compact results, folds each traced hour's light into
 * one absorbed flux per facet.
 */
#include "geometry/FacetResults.h"

FacetResults::FacetResults(std::size_t facets, std::size_t hours, bool lightSeries)
    : facets_(facets), hours_(hours) {
  const std::size_t entries = facets * hours;
  // Compact, 1000 facets over 24 hours take 1000 entries a light series, not 24000.
  const std::size_t lightEntries = lightSeries ? entries : facets;
  for (std::vector<double>* q : {&directFront, &directBack, &diffuseFront, &diffuseBack, &scatteredFront,
                                 &scatteredBack}) {
    q->assign(lightEntries, 0.0);
  }
  for (std::vector<double>* q : {&Tleaf, &gs, &Ci, &Isat, &A, &E}) q->assign(entries, 0.0);
  RbcLim.assign(entries, 0);
  airTemperature.assign(hours, 0.0);
  // A table without hours has nothing to keep.
  if (!lightSeries && entries > 0) absorbed.assign(entries, 0.0);
}

// Call once per hour, before the next is traced: a second call would overwrite the kept sum with
// 0.
void FacetResults::closeHour(std::size_t hour) {
  if (keepsLightSeries()) return;
  for (std::size_t f = 0; f < facets_; ++f) {
    absorbed[at(f, hour)] = seriesSum(f);
    for (std::vector<double>* q : {&directFront, &directBack, &diffuseFront, &diffuseBack, &scatteredFront,
                                   &scatteredBack}) {
      (*q)[f] = 0;
    }
  }
}
