#include "tracing/hours/StreamLattice.h"

#include <algorithm>
#include <atomic>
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

LatticeLight traceLatticeInStreams(const RayEngine& engine, const std::vector<Triangle>& facets,
                                   FacetResults& results, LightBudget& budget, const RayLattice& l, LightType type,
                                   const Vector3D& sun, double flux, int hour, std::size_t bookAt,
                                   const StreamTracing& how, std::uint64_t& tracedRays, Log& log) {
  const StratifiedLattice cells(l);
  std::vector<RowResult> rows(cells.rows());
  RowsInOrder booking(rows, results, bookAt);
  const std::size_t columns = cells.columns();
  // Rows go to the threads one at a time, in order: a row is hundreds of
  // rays, so the shared counter is touched rarely, and the last rows of the
  // lattice leave the threads at most a row apart.
  const int threads = how.threads < 1 ? 1 : how.threads;
  std::atomic<std::size_t> nextRow{0};
  std::atomic<std::uint64_t> traced{0};
  // Each thread tells its notices to a log of its own; the run hears the
  // first of them, once, after the lattice.
  std::vector<std::vector<Notice>> notices(static_cast<std::size_t>(threads));
  const std::uint32_t latticeNumber = type == LightType::Direct ? 0 : 1;

  auto work = [&](int worker) {
    std::ostringstream quiet, unheard;
    Log workerLog(quiet, unheard, true);
    RandomSequence random, placing;
    LightTracer tracer(engine, facets, results, random, how.rayArea, workerLog);
    tracer.set_sky(how.sky);
    tracer.set_soil_reflectance(how.soilReflectance);
    // A row is traced into the thread's own records and handed over when
    // done: rows side by side in memory are traced on different threads,
    // and would otherwise share cache lines ray by ray.
    LightBudget rowBudget;
    rowBudget.hours.resize(static_cast<std::size_t>(hour) + 1);
    HourBudget& rowHour = rowBudget.hours[static_cast<std::size_t>(hour)];
    std::vector<AbsorbedEvent> events;
    tracer.set_budget(&rowBudget);
    tracer.set_event_sink(&events);
    for (std::size_t r = nextRow++; r < rows.size(); r = nextRow++) {
      events.clear();
      rowHour = HourBudget();
      double incident = 0;
      for (std::size_t c = 0; c < columns; ++c) {
        const Point3D origin = cells.origin(placing, how.seed, static_cast<std::uint32_t>(hour), latticeNumber, r, c);
        random.startStream(how.seed, static_cast<std::uint32_t>(hour), latticeNumber, cells.rayNumber(r, c));
        Ray ray(origin, sun, cells.flux(flux, r, c));
        incident += ray.photonFlux;
        if (type == LightType::Diffuse) ray.direction = drawDiffuseDirection(random, how.sky);
        tracer.trace(ray, hour, type);
      }
      RowResult& row = rows[r];
      row.budget = rowHour;
      row.incident = incident;
      row.events.assign(events.begin(), events.end());
      booking.finished(r);
    }
    traced += tracer.tracedRays();
    notices[static_cast<std::size_t>(worker)] = workerLog.notices();
  };
  runOnThreads(threads, work);
  booking.bookTheRest();

  HourBudget& hourBudget = budget.hours[static_cast<std::size_t>(hour)];
  for (const RowResult& row : rows) addBudget(hourBudget, row.budget);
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
