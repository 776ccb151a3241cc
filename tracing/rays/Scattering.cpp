// The light a facet does not keep: reflected rays for the fraction Kr and one
// transmitted ray for Kt, each traced at once, depth first, as a scattered
// ray. The order of the random draws fixes the results: the five reflected
// directions, then the transmitted one, then each listed ray's own tracing.

#include "tracing/rays/LightTracer.h"

#include <ostream>

void LightTracer::scatter(const Ray& ray, const FacetOptics& facet, const Point3D& hitPoint, int hour, int depth) {
  // With ordinary leaves the flux falls below the cut-off after a few
  // bounces; only Kr or Kt near 1 or above gets this deep.
  if (depth >= kMaxScatterDepth) {
    warn_scattering_stopped();
    if (budget_) {
      budget_->hours[static_cast<std::size_t>(hour)].tracingBound +=
          ray.photonFlux * facet.Kr + facet.Kt * ray.photonFlux;
    }
    return;
  }

  // Under the roulette every ray with light is made, and the roulette
  // picks which go on.
  const double cutOff = roulette_ > 0 ? 0.0 : rayArea_;
  // Five reflected rays and one transmitted at most: a fixed buffer on the
  // stack.
  Ray scattered[6];
  const int reflectedRays = optics_.reflect_rays(ray, facet.normal, facet.Kr, hitPoint, cutOff, random_, scattered);
  int count = reflectedRays;

  // Transmission leaves through the leaf, on the far side from the normal
  // turned toward the incoming light. No draw is spent when the ray would
  // carry no more than the cut-off.
  const double transmitted = facet.Kt * ray.photonFlux;
  if (transmitted > cutOff) {
    Vector3D n = facet.normal;
    if (n * ray.direction > 0) n = -n;
    scattered[count++] = Ray(hitPoint, optics_.get_transmit_dir(n, random_), transmitted);
  }
  if (roulette_ > 0) {
    count = play_roulette(scattered, count, hour);
  } else if (budget_) {
    book_cut_off(ray, facet, reflectedRays > 0, count > reflectedRays, hour);
  }

  // With walk-ahead threads, the walks of all but the first go to them now,
  // while the first ray and what it scatters are traced here.
  long tickets[6] = {-1, -1, -1, -1, -1, -1};
  if (ahead_) {
    for (int k = 1; k < count; ++k) tickets[k] = ahead_->post(scattered[k]);
  }
  for (int k = 0; k < count; ++k) trace(scattered[k], hour, LightType::Scattered, depth + 1, tickets[k]);
}

// The light budget keeps what the cut-off lets go: the reflected amount when
// no reflected ray was made, the transmitted amount when no transmitted ray
// was.
void LightTracer::book_cut_off(const Ray& ray, const FacetOptics& facet, bool reflectedMade, bool transmittedMade,
                               int hour) {
  HourBudget& b = budget_->hours[static_cast<std::size_t>(hour)];
  if (!reflectedMade) b.belowCutoff += ray.photonFlux * facet.Kr;
  if (!transmittedMade) b.belowCutoff += facet.Kt * ray.photonFlux;
}

int LightTracer::play_roulette(Ray* rays, int count, int hour) {
  HourBudget* b = budget_ ? &budget_->hours[static_cast<std::size_t>(hour)] : nullptr;
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    Ray& r = rays[k];
    if (!(r.photonFlux < roulette_)) {
      rays[kept++] = r;
      continue;
    }
    // A draw u in [0, 1): the ray goes on when u is below its share.
    const double u = static_cast<double>(random_.next()) / 2147483648.0;
    if (u * roulette_ < r.photonFlux) {
      if (b) b->belowCutoff -= roulette_ - r.photonFlux;
      r.photonFlux = roulette_;
      rays[kept++] = r;
    } else if (b) {
      b->belowCutoff += r.photonFlux;
    }
  }
  return kept;
}

void LightTracer::warn_scattering_stopped() {
  if (warnedDepth_) return;
  warnedDepth_ = true;
  log_.warn("", "scattering stopped after ", kMaxScatterDepth,
                 " bounces; facets with Kr or Kt of 1 may trap light");
}
