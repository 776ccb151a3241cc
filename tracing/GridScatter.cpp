// The light a facet does not keep: reflected rays for the fraction Kr and one
// transmitted ray for Kt, each traced at once, depth first, as a scattered
// ray. The order of the random draws fixes the results: the five reflected
// directions, then the transmitted one, then each listed ray's own tracing.

#include <iostream>

#include "geometry/Constants.h"
#include "tracing/Grid.h"
#include "tracing/LeafOptics.h"

namespace {

void warnScatteringStopped() {
  static bool warned = false;
  if (warned) return;
  warned = true;
  std::cerr << "canopyps: warning: scattering stopped after " << Grid::kMaxScatterDepth
            << " bounces; facets with Kr or Kt of 1 may trap light" << std::endl;
}

}  // namespace

// The light budget keeps what the cut-off lets go: the reflected amount when
// no reflected ray was made, the transmitted amount when no transmitted ray
// was.
void Grid::book_cut_off(const Ray& ray, const Triangle& facet, bool reflectedMade, bool transmittedMade,
                        int hour) const {
  HourBudget& b = budget->hours[static_cast<std::size_t>(hour)];
  if (!reflectedMade) b.belowCutoff += ray.photonFlux * facet.Kr;
  if (!transmittedMade) b.belowCutoff += facet.Kt * ray.photonFlux;
}

bool Grid::generate_scatter_rays_2(Ray& ray, Triangle* facet, const int& hour) const {
  // With ordinary leaves the flux falls below the cut-off after a few
  // bounces; only Kr or Kt near 1 or above gets this deep.
  if (scatterDepth >= kMaxScatterDepth) {
    warnScatteringStopped();
    if (budget) {
      budget->hours[static_cast<std::size_t>(hour)].tracingBound +=
          ray.photonFlux * facet->Kr + facet->Kt * ray.photonFlux;
    }
    return true;
  }

  // Five reflected rays and one transmitted at most: a fixed buffer on the
  // stack instead of six heap rays per absorbed ray.
  Ray scattered[6];

  // The facet's normal is the one compute_normal gives for its vertices,
  // which never change once the grid is set up: no need to recompute it.
  const int reflectedRays = optics->reflect_rays(ray, *facet, rayArea, scattered);
  int count = reflectedRays;

  // Transmission leaves through the leaf, on the far side from the normal
  // turned toward the incoming light. No draw is spent when the ray would
  // carry no more than the cut-off.
  const double transmitted = facet->Kt * ray.photonFlux;
  if (transmitted > rayArea) {
    Vector3D n(facet->normal);
    if (n * ray.direction > 0) n = -n;
    const Vector3D d = optics->get_transmit_dir(-ray.direction, n);
    scattered[count++] = Ray(facet->hitPoint, d, transmitted);
  }
  if (budget) book_cut_off(ray, *facet, reflectedRays > 0, count > reflectedRays, hour);

  // Trace each on a working copy: the walk moves the origin on a wrap.
  ++scatterDepth;
  for (int k = 0; k < count; ++k) {
    double tmin = kHugeValue;
    Ray working(scattered[k]);
    hit(working, tmin, hour, 3);
  }
  --scatterDepth;

  return true;
}
