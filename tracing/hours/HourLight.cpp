#include "tracing/hours/HourLight.h"

#include <algorithm>
#include <ostream>

#include "tracing/grid/Grid.h"
#include "tracing/hours/StreamLattice.h"

namespace {

// The most walk-ahead threads of the rand mode. Each hand-over costs about
// as much as a short walk, so more than three walkers only add traffic (the
// soybean day is fastest with 3 to 7).
constexpr int kRandModeWalkers = 3;

}  // namespace

HourLight::HourLight(const RayEngine& engine, const std::vector<Triangle>& facets, FacetResults& results,
                     LightBudget& budget, const LightTracing& how, Log& log)
    : engine_(engine),
      facets_(facets),
      results_(results),
      budget_(budget),
      how_(how),
      log_(log),
      tracer_(engine, facets, results, random_, how.rayArea(), log) {
  // The tracer books every fate of the light on the hour's budget record.
  tracer_.set_budget(&budget);
  tracer_.set_sky(how.sky);
  tracer_.set_soil_reflectance(how.soilReflectance);
  // The rand mode on several threads: one thread draws and books in the
  // model's order, the others walk the rays whose directions are known.
  // (The rand mode always walks on the grid.)
  const Grid* grid = dynamic_cast<const Grid*>(&engine);
  if (!how.streams && how.threads > 1 && grid) {
    walkAhead_ = std::make_unique<WalkAhead>(*grid, std::min(how.threads - 1, kRandModeWalkers));
    tracer_.set_walk_ahead(walkAhead_.get());
  }
  if (how.streams && how.repeats > 1) {
    repeats_ = std::make_unique<StreamRepeats>(engine, facets, results, budget, how_, log);
  } else if (how.streams && how.threads > 1) {
    pool_ = std::make_unique<ThreadPool>(how.threads);
  }
}

// The walk-ahead threads stop spinning with the light, before the leaf model.
HourLight::~HourLight() {
  tracer_.set_walk_ahead(nullptr);
  walkAhead_.reset();
}

long HourLight::traceStreamHour(int hour, const Vector3D& sun, double directFlux, double diffuseFlux) {
  // Both lattices at once, on one set of threads: the threads that finish
  // the direct lattice's last rows go on with the diffuse one's first.
  std::vector<StreamLattice> lattices;
  if (directFlux > 0) lattices.push_back({LightType::Direct, sun, directFlux});
  if (diffuseFlux > 0) lattices.push_back({LightType::Diffuse, Vector3D(), diffuseFlux});
  if (lattices.empty()) return 0;
  const StreamTracing streams{how_.seed,           how_.threads, how_.rayArea(),     how_.sky,
                              how_.soilReflectance, how_.band,    how_.rouletteShare, pool_.get()};
  const std::vector<LatticeLight> light = traceLatticesInStreams(
      engine_, facets_, results_, budget_, how_.lattice, lattices, hour, static_cast<std::size_t>(hour), streams,
      streamRays_, log_);
  HourBudget& budget = budget_.hours[static_cast<std::size_t>(hour)];
  long traced = 0;
  for (std::size_t j = 0; j < lattices.size(); ++j) {
    (lattices[j].type == LightType::Direct ? budget.directIncident : budget.diffuseIncident) = light[j].incident;
    traced += light[j].rays;
  }
  return traced;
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
    results_.closeHour(static_cast<std::size_t>(i));
    directDone();
    diffuseDone();
    return rays;
  }
  if (how_.streams) {
    const long rays = traceStreamHour(i, sun, how_.rayFlux(directPPFD), how_.rayFlux(diffusePPFD));
    results_.closeHour(static_cast<std::size_t>(i));
    directDone();
    diffuseDone();
    return rays;
  }
  int half = 0;  // 0 direct, 1 diffuse: the halves of the hour's share
  if (share) {
    tracer_.set_row_progress([&share, &half](long row, long rows) {
      share((half + static_cast<double>(row) / static_cast<double>(rows)) / 2);
    });
  }
  HourBudget& budget = budget_.hours[static_cast<std::size_t>(i)];
  long traced = 0;

  // The rand mode's lattice sends rays of one flux (stream mode's sums the
  // flux of its rays, some of whose cells the box's far sides cut short).
  auto lattice = [&](LightType type, const Vector3D& direction, double flux) {
    LatticeLight light;
    light.rays = type == LightType::Direct ? tracer_.traceDirectLattice(how_.lattice, direction, flux, i)
                                           : tracer_.traceDiffuseLattice(how_.lattice, flux, i);
    light.incident = light.rays * flux;
    return light;
  };
  const double directFlux = how_.rayFlux(directPPFD);
  if (directFlux > 0) {
    const LatticeLight light = lattice(LightType::Direct, sun, directFlux);
    budget.directIncident = light.incident;
    traced += light.rays;
  }
  directDone();
  half = 1;

  const double diffuseFlux = how_.rayFlux(diffusePPFD);
  if (diffuseFlux > 0) {
    const LatticeLight light = lattice(LightType::Diffuse, Vector3D(), diffuseFlux);
    budget.diffuseIncident = light.incident;
    traced += light.rays;
  }
  results_.closeHour(static_cast<std::size_t>(i));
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
