#pragma once
// The light of a run, an hour at a time: the direct and then the diffuse
// lattice of each hour, traced in the run's random mode on its threads, and
// the absorbed light booked on the facet results and the light budget. In
// the rand mode one tracer draws from the platform's rand() sequence in the
// model's order (with walk-ahead threads when there are threads to spare);
// in stream mode every lattice ray has a random stream of its own, and with
// repeats each hour is traced several times and its light is their mean.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/FacetResults.h"
#include "geometry/Triangle.h"
#include "geometry/Vector3D.h"
#include "shared/Log.h"
#include "shared/RandomSequence.h"
#include "shared/ThreadPool.h"
#include "tracing/grid/RayEngine.h"
#include "tracing/rays/LightBudget.h"
#include "tracing/rays/LightTracer.h"
#include "tracing/hours/LightTracing.h"
#include "tracing/hours/StreamLattice.h"
#include "tracing/hours/StreamRepeats.h"
#include "tracing/grid/WalkAhead.h"

class HourLight {
 public:
  // Books on `results` and on `budget`, which has a record for every hour.
  // All but the log must outlive the light; the log too while it traces.
  HourLight(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results, LightBudget& budget,
            const LightTracing& how, Log& log);
  ~HourLight();

  // Told the share (0 to 1) of the hour traced so far: the direct lattice
  // is the first half, the diffuse lattice the second. The rand mode tells
  // it after every lattice row; stream mode tells nothing.
  using HourShare = std::function<void(double share)>;

  // Hour index i under the sun's direction and the PPFD above the canopy:
  // each lattice traced when its light is there, then the hour closed on
  // compact results. Returns the lattice rays.
  long traceHour(int i, const Vector3D& sun, double directPPFD, double diffusePPFD, const HourShare& share);

  // Rays traced so far, lattice and scattered.
  std::uint64_t tracedRays() const;

  // Stream mode with repeats: the standard error of every facet-hour's
  // PPFD and of the budget's parts; empty otherwise.
  bool repeated() const { return repeats_ != nullptr; }
  std::vector<double> takePpfdError();
  BudgetSpread takeBudgetError();

 private:
  // Stream mode's hour without repeats: both lattices (those with light)
  // traced together. Returns the lattice rays.
  long traceStreamHour(int hour, const Vector3D& sun, double directFlux, double diffuseFlux);

  const RayEngine& engine_;
  const std::vector<Triangle>& facets_;
  FacetResults& results_;
  LightBudget& budget_;
  const LightTracing how_;
  Log& log_;
  RandomSequence random_;  // never seeded: the draws of the platform's rand()
  LightTracer tracer_;
  std::unique_ptr<WalkAhead> walkAhead_;
  std::unique_ptr<StreamRepeats> repeats_;
  // Stream mode's threads, kept from hour to hour.
  std::unique_ptr<ThreadPool> pool_;
  std::uint64_t streamRays_ = 0;
};
