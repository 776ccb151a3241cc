#include "tracing/hours/StreamLattice.h"

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

#include "shared/RandomSequence.h"
#include "shared/Threads.h"
#include "tracing/rays/DiffuseSky.h"
#include "tracing/hours/StratifiedLattice.h"

namespace {

// What one row of the lattice left: its bookings in the order they were
// made, and its share of the light budget.
struct RowResult {
  std::vector<AbsorbedEvent> events;
  LightBudget budget;
  double incident = 0;  // the flux of its rays, added in order
};

void addBudget(HourBudget& to, const HourBudget& part) {
  to.absorbedDirect += part.absorbedDirect;
  to.absorbedDiffuse += part.absorbedDiffuse;
  to.absorbedScattered += part.absorbedScattered;
  to.leftTop += part.leftTop;
  to.leftBottom += part.leftBottom;
  to.belowCutoff += part.belowCutoff;
  to.tracingBound += part.tracingBound;
  to.soilReflected += part.soilReflected;
}

}  // namespace

LatticeLight traceLatticeInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                   FacetResults& results, LightBudget& budget, const RayLattice& l, LightType type,
                                   const Vector3D& sun, double flux, int hour, std::size_t bookAt,
                                   const StreamTracing& how, std::uint64_t& tracedRays, Log& log) {
  const StratifiedLattice cells(l);
  std::vector<RowResult> rows(cells.rows());
  const std::size_t columns = cells.columns();
  // Rows go to the threads in blocks of a few, so that every thread gets
  // work and none waits on a counter shared ray by ray.
  const int threads = how.threads < 1 ? 1 : how.threads;
  const std::size_t blockRows =
      std::max<std::size_t>(1, std::min<std::size_t>(16, rows.size() / (4 * static_cast<std::size_t>(threads))));
  std::atomic<std::size_t> nextBlock{0};
  std::atomic<std::uint64_t> traced{0};
  // Each thread tells its notices to a log of its own; the run hears the
  // first of them, once, after the lattice.
  std::vector<std::vector<Notice>> notices(static_cast<std::size_t>(threads));
  const std::uint32_t latticeNumber = 2 * how.band + (type == LightType::Direct ? 0 : 1);

  auto work = [&](int worker) {
    std::ostringstream quiet, unheard;
    Log workerLog(quiet, unheard, true);
    RandomSequence random, placing;
    LightTracer tracer(engine, facets, results, random, how.rayArea, workerLog);
    tracer.set_sky(how.sky);
    tracer.set_soil_reflectance(how.soilReflectance);
    if (how.rouletteShare > 0) tracer.set_roulette(how.rouletteShare * flux);
    for (std::size_t block = nextBlock++; block * blockRows < rows.size(); block = nextBlock++) {
      const std::size_t first = block * blockRows, last = std::min(rows.size(), first + blockRows);
      for (std::size_t r = first; r < last; ++r) {
        RowResult& row = rows[r];
        row.budget.hours.resize(static_cast<std::size_t>(hour) + 1);
        tracer.set_budget(&row.budget);
        tracer.set_event_sink(&row.events);
        for (std::size_t c = 0; c < columns; ++c) {
          const Point3D origin = cells.origin(placing, how.seed, static_cast<std::uint32_t>(hour), latticeNumber, r, c);
          random.startStream(how.seed, static_cast<std::uint32_t>(hour), latticeNumber, cells.rayNumber(r, c));
          Ray ray(origin, sun, cells.flux(flux, r, c));
          row.incident += ray.photonFlux;
          if (type == LightType::Diffuse) ray.direction = drawDiffuseDirection(random, how.sky);
          tracer.trace(ray, hour, type);
        }
      }
    }
    traced += tracer.tracedRays();
    notices[static_cast<std::size_t>(worker)] = workerLog.notices();
  };
  runOnThreads(threads, work);

  // Row by row, each in the order its rays booked: the same sums whatever
  // thread traced which row. The bookings land all over the results (one
  // cache line each), so the threads share that work too, each adding the
  // bookings of its own range of facets; every entry still gets its
  // additions in the same order, so the sums do not depend on the count.
  const std::size_t facetCount = facets.size();
  runOnThreads(threads, [&](int worker) {
    const std::size_t first = facetCount * static_cast<std::size_t>(worker) / static_cast<std::size_t>(threads);
    const std::size_t last = facetCount * static_cast<std::size_t>(worker + 1) / static_cast<std::size_t>(threads);
    for (const RowResult& row : rows) {
      for (const AbsorbedEvent& e : row.events) {
        if (e.facet < first || e.facet >= last) continue;
        bookAbsorbed(results, e.facet, e.series, bookAt, e.flux);
      }
    }
  });
  HourBudget& hourBudget = budget.hours[static_cast<std::size_t>(hour)];
  for (const RowResult& row : rows) addBudget(hourBudget, row.budget.hours[static_cast<std::size_t>(hour)]);
  for (const std::vector<Notice>& told : notices) {
    if (told.empty()) continue;
    log.tell(told.front());
    break;
  }
  tracedRays += traced;
  LatticeLight light;
  light.rays = static_cast<long>(cells.rays());
  for (const RowResult& row : rows) light.incident += row.incident;
  return light;
}
