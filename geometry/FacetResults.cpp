#include "geometry/FacetResults.h"

FacetResults::FacetResults(std::size_t facets, std::size_t hours) : facets_(facets), hours_(hours) {
  const std::size_t entries = facets * hours;
  for (std::vector<double>* q : {&directFront, &directBack, &diffuseFront, &diffuseBack, &scatteredFront,
                                 &scatteredBack, &Tleaf, &gs, &Ci, &Isat, &A, &E}) {
    q->assign(entries, 0.0);
  }
  RbcLim.assign(entries, 0);
  airTemperature.assign(hours, 0.0);
}
