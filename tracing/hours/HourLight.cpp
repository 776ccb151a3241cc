#include "tracing/hours/HourLight.h"

#include <algorithm>
#include <ostream>

#include "tracing/hours/StreamLattice.h"

namespace {

// The most walk-ahead threads of the rand mode. Each hand-over costs about
// as much as a short walk, so more than three walkers only add traffic (the
// soybean day is fastest with 3 to 7).
constexpr int kRandModeWalkers = 3;

}  // namespace

HourLight::HourLight(const Grid& grid, const std::vector<Triangle>& facets, FacetResults& results,
                     LightBudget& budget, const LightTracing& how, Log& log)
    : grid_(grid),
      facets_(facets),
      results_(results),
      budget_(budget),
      how_(how),
      log_(log),
      tracer_(grid, facets, results, random_, how.rayArea(), log) {
  // The tracer books every fate of the light on the hour's budget record.
  tracer_.set_budget(&budget);
  tracer_.set_sky(how.sky);
  tracer_.set_soil_reflectance(how.soilReflectance);
  // The rand mode on several threads: one thread draws and books in the
  // model's order, the others walk the rays whose directions are known.
  if (!how.streams && how.threads > 1) {
    walkAhead_ = std::make_unique<WalkAhead>(grid, std::min(how.threads - 1, kRandModeWalkers));
    tracer_.set_walk_ahead(walkAhead_.get());
  }
  if (how.streams && how.repeats > 1) {
    repeats_ = std::make_unique<StreamRepeats>(grid, facets, results, budget, how_, log);
  }
}

// The walk-ahead threads stop spinning with the light, before the leaf model.
HourLight::~HourLight() {
  tracer_.set_walk_ahead(nullptr);
  walkAhead_.reset();
}

long HourLight::traceStreamLattice(const RayLattice& lattice, LightType type, const Vector3D& sun, double flux,
                                   int hour) {
  const StreamTracing streams{how_.seed,           how_.threads, how_.rayArea(), how_.sky,
                              how_.soilReflectance, how_.band,    how_.rouletteShare};
  return traceLatticeInStreams(grid_, facets_, results_, budget_, lattice, type, sun, flux, hour,
                               static_cast<std::size_t>(hour), streams, streamRays_, log_);
}

long HourLight::traceHour(int i, const Vector3D& sun, double directPPFD, double diffusePPFD,
                          const HourShare& share) {
  // The model's own lines around each lattice, on standard output.
  auto directDone = [this] {
    log_.progress() << "finish!" << std::endl << "----------------" << std::endl << std::endl;
    log_.progress() << "tracing diffuse light ... ..." << std::endl;
  };
  auto diffuseDone = [this] {
    log_.progress() << "finish!" << std::endl << "---------------" << std::endl << std::endl;
  };
  if (repeats_) {
    const long rays = repeats_->traceHour(i, sun, directPPFD, diffusePPFD);
    directDone();
    diffuseDone();
    return rays;
  }
  int half = 0;  // 0 direct, 1 diffuse: the halves of the hour's share
  if (share && !how_.streams) {
    tracer_.set_row_progress([&share, &half](long row, long rows) {
      share((half + static_cast<double>(row) / static_cast<double>(rows)) / 2);
    });
  }
  HourBudget& budget = budget_.hours[static_cast<std::size_t>(i)];
  long traced = 0;

  const double directFlux = how_.rayFlux(directPPFD);
  if (directFlux > 0) {
    const long rays = how_.streams ? traceStreamLattice(how_.lattice, LightType::Direct, sun, directFlux, i)
                                   : tracer_.traceDirectLattice(how_.lattice, sun, directFlux, i);
    budget.directIncident = rays * directFlux;
    traced += rays;
  }
  directDone();
  half = 1;

  const double diffuseFlux = how_.rayFlux(diffusePPFD);
  if (diffuseFlux > 0) {
    const long rays = how_.streams ? traceStreamLattice(how_.lattice, LightType::Diffuse, Vector3D(), diffuseFlux, i)
                                   : tracer_.traceDiffuseLattice(how_.lattice, diffuseFlux, i);
    budget.diffuseIncident = rays * diffuseFlux;
    traced += rays;
  }
  diffuseDone();
  tracer_.set_row_progress(nullptr);
  return traced;
}

std::uint64_t HourLight::tracedRays() const {
  return tracer_.tracedRays() + streamRays_ + (repeats_ ? repeats_->tracedRays : 0);
}

std::vector<double> HourLight::takePpfdError() {
  return repeats_ ? std::move(repeats_->ppfdError) : std::vector<double>();
}

BudgetSpread HourLight::takeBudgetError() { return repeats_ ? std::move(repeats_->budgetError) : BudgetSpread(); }
