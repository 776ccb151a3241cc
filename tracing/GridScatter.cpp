// The light a facet does not keep: reflected rays for the fraction Kr and one
// transmitted ray for Kt, each traced at once, depth first, as a scattered
// ray. The order of the random draws fixes the results: the five reflected
// directions, then the transmitted one, then each listed ray's own tracing.

#include <iostream>
#include <vector>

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

bool Grid::generate_scatter_rays_2(Ray& ray, Triangle* facet, const int& hour) const {
  // With ordinary leaves the flux falls below the cut-off after a few
  // bounces; only Kr or Kt near 1 or above gets this deep.
  if (scatterDepth >= kMaxScatterDepth) {
    warnScatteringStopped();
    return true;
  }

  std::vector<Ray*> scattered;  // owned here, deleted after tracing

  optics->get_reflect_dir_2(ray, facet, scattered, rayArea);

  // Transmission leaves through the leaf, on the far side from the normal
  // turned toward the incoming light. No draw is spent when the ray would
  // carry no more than the cut-off.
  const double transmitted = facet->Kt * ray.photonFlux;
  if (transmitted > rayArea) {
    Vector3D n(facet->normal);
    if (n * ray.direction > 0) n = -n;
    const Vector3D d = optics->get_transmit_dir(-ray.direction, n);
    scattered.push_back(new Ray(facet->hitPoint, d, transmitted));
  }

  // Trace each on a working copy: the walk moves the origin on a wrap.
  ++scatterDepth;
  for (const Ray* listed : scattered) {
    double tmin = kHugeValue;
    Ray working(listed);
    hit(working, tmin, hour, 3);
  }
  --scatterDepth;

  for (Ray* listed : scattered) delete listed;
  return true;
}
