#include "tracing/hours/StreamLattice.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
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
  HourBudget budget;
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

// The rows' bookings added to the results strictly in row order, each row
// in the order its rays booked, while later rows are still being traced:
// whichever thread finishes a row and finds no other booking books every
// finished row from the first not yet booked. The sums are those of
// booking all rows one after the other at the end, whatever the schedule.
class RowsInOrder {
 public:
  RowsInOrder(std::vector<RowResult>& rows, FacetResults& results, std::size_t bookAt)
      : rows_(rows), finished_(new std::atomic<bool>[rows.size()]), results_(results), bookAt_(bookAt) {
    for (std::size_t r = 0; r < rows.size(); ++r) finished_[r].store(false, std::memory_order_relaxed);
  }

  // Row r is traced; books what is due unless another thread is booking
  // (that one, or the last call of bookTheRest, books it then).
  void finished(std::size_t r) {
    finished_[r].store(true, std::memory_order_release);
    std::unique_lock<std::mutex> lock(booking_, std::try_to_lock);
    if (lock.owns_lock()) bookFinished();
  }

  // After every row is traced: whatever is left.
  void bookTheRest() {
    std::lock_guard<std::mutex> lock(booking_);
    bookFinished();
  }

 private:
  void bookFinished() {
    while (booked_ < rows_.size() && finished_[booked_].load(std::memory_order_acquire)) {
      std::vector<AbsorbedEvent>& events = rows_[booked_].events;
      for (const AbsorbedEvent& e : events) bookAbsorbed(results_, e.facet, e.series, bookAt_, e.flux);
      std::vector<AbsorbedEvent>().swap(events);
      ++booked_;
    }
  }

  std::vector<RowResult>& rows_;
  std::unique_ptr<std::atomic<bool>[]> finished_;
  FacetResults& results_;
  const std::size_t bookAt_;
  std::mutex booking_;
  std::size_t booked_ = 0;  // rows booked, under booking_
};

}  // namespace

std::vector<LatticeLight> traceLatticesInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                                 FacetResults& results, LightBudget& budget, const RayLattice& l,
                                                 const std::vector<StreamLattice>& lattices, int hour,
                                                 std::size_t bookAt, const StreamTracing& how,
                                                 std::uint64_t& tracedRays, Log& log) {
  const StratifiedLattice cells(l);
  // The rows of every lattice one after the other: row g is row g % R of
  // lattice g / R. Booked in that order, each lattice's rows come after all
  // of the lattice before, as if they were traced one lattice at a time.
  const std::size_t latticeRows = cells.rows(), count = lattices.size();
  std::vector<RowResult> rows(latticeRows * count);
  RowsInOrder booking(rows, results, bookAt);
  const std::size_t columns = cells.columns();
  // Rows go to the threads one at a time, in order: a row is hundreds of
  // rays, so the shared counter is touched rarely, and the last rows leave
  // the threads at most a row apart.
  const int threads = how.threads < 1 ? 1 : how.threads;
  std::atomic<std::size_t> nextRow{0};
  std::atomic<std::uint64_t> traced{0};
  // Each thread tells the notices of each lattice to a log of its own; the
  // run hears the first of each lattice's, once, after the lattices.
  std::vector<std::vector<std::vector<Notice>>> notices(
      count, std::vector<std::vector<Notice>>(static_cast<std::size_t>(threads)));

  auto work = [&](int worker) {
    // A tracer for each lattice, as if each had threads of its own.
    std::deque<std::ostringstream> quiet(count), unheard(count);
    std::deque<Log> workerLogs;
    RandomSequence random, placing;
    std::deque<LightTracer> tracers;
    // A row is traced into the thread's own records and handed over when
    // done: rows side by side in memory are traced on different threads,
    // and would otherwise share cache lines ray by ray.
    LightBudget rowBudget;
    rowBudget.hours.resize(static_cast<std::size_t>(hour) + 1);
    HourBudget& rowHour = rowBudget.hours[static_cast<std::size_t>(hour)];
    std::vector<AbsorbedEvent> events;
    for (std::size_t j = 0; j < count; ++j) {
      workerLogs.emplace_back(quiet[j], unheard[j], true);
      tracers.emplace_back(engine, facets, results, random, how.rayArea, workerLogs[j]);
      tracers[j].set_sky(how.sky);
      tracers[j].set_soil_reflectance(how.soilReflectance);
      if (how.rouletteShare > 0) tracers[j].set_roulette(how.rouletteShare * lattices[j].flux);
      tracers[j].set_budget(&rowBudget);
      tracers[j].set_event_sink(&events);
    }
    for (std::size_t g = nextRow++; g < rows.size(); g = nextRow++) {
      const std::size_t j = g / latticeRows, r = g % latticeRows;
      const StreamLattice& lattice = lattices[j];
      const std::uint32_t latticeNumber = 2 * how.band + (lattice.type == LightType::Direct ? 0 : 1);
      LightTracer& tracer = tracers[j];
      events.clear();
      rowHour = HourBudget();
      double incident = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        const Point3D origin = cells.origin(placing, how.seed, static_cast<std::uint32_t>(hour), latticeNumber, r, c);
        random.startStream(how.seed, static_cast<std::uint32_t>(hour), latticeNumber, cells.rayNumber(r, c));
        Ray ray(origin, lattice.sun, cells.flux(lattice.flux, r, c));
        incident += ray.photonFlux;
        if (lattice.type == LightType::Diffuse) ray.direction = drawDiffuseDirection(random, how.sky);
        tracer.trace(ray, hour, lattice.type);
      }
      RowResult& row = rows[g];
      row.budget = rowHour;
      row.incident = incident;
      row.events.assign(events.begin(), events.end());
      booking.finished(g);
    }
    for (std::size_t j = 0; j < count; ++j) {
      traced += tracers[j].tracedRays();
      notices[j][static_cast<std::size_t>(worker)] = workerLogs[j].notices();
    }
  };
  if (how.pool && how.pool->threads() >= threads) {
    how.pool->run(threads, work);
  } else {
    runOnThreads(threads, work);
  }
  booking.bookTheRest();

  HourBudget& hourBudget = budget.hours[static_cast<std::size_t>(hour)];
  std::vector<LatticeLight> light(count);
  for (std::size_t j = 0; j < count; ++j) {
    light[j].rays = static_cast<long>(cells.rays());
    for (std::size_t r = 0; r < latticeRows; ++r) {
      addBudget(hourBudget, rows[j * latticeRows + r].budget);
      light[j].incident += rows[j * latticeRows + r].incident;
    }
    for (const std::vector<Notice>& told : notices[j]) {
      if (told.empty()) continue;
      log.tell(told.front());
      break;
    }
  }
  tracedRays += traced;
  return light;
}

LatticeLight traceLatticeInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                   FacetResults& results, LightBudget& budget, const RayLattice& l, LightType type,
                                   const Vector3D& sun, double flux, int hour, std::size_t bookAt,
                                   const StreamTracing& how, std::uint64_t& tracedRays, Log& log) {
  return traceLatticesInStreams(engine, facets, results, budget, l, {StreamLattice{type, sun, flux}}, hour, bookAt,
                                how, tracedRays, log)
      .front();
}
