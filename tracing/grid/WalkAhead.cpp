#include "tracing/grid/WalkAhead.h"

#include <system_error>

namespace {

// A short pause in a spin loop: the other hyper-thread or core gets the
// memory bus, and the loop does not flood it with loads.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

WalkAhead::WalkAhead(const Grid& grid, int workers) : grid_(grid), slots_(kSlots) {
  try {
    for (int k = 0; k < workers; ++k) workers_.emplace_back([this, k, workers] { work(k, workers); });
  } catch (const std::system_error&) {
    // A thread that cannot be started: the started ones stop before the
    // error goes on, or their destruction would end the process.
    stop_.store(true, std::memory_order_release);
    for (std::thread& t : workers_) t.join();
    throw;
  }
}

WalkAhead::~WalkAhead() {
  stop_.store(true, std::memory_order_release);
  for (std::thread& t : workers_) t.join();
}

long WalkAhead::post(const Ray& ray) {
  const long ticket = nextTicket_;
  Slot& slot = slots_[static_cast<std::size_t>(ticket % kSlots)];
  // The slot's last ticket not yet taken: the tracer holds kSlots answers
  // it has not needed yet (a very deep bounce), and walks this one itself.
  if ((slot.tag.load(std::memory_order_acquire) & 3) != Free) return -1;
  slot.ray = ray;
  slot.tag.store(tagOf(ticket, Posted), std::memory_order_release);
  ++nextTicket_;
  return ticket;
}

void WalkAhead::walk(Slot& slot, std::uint64_t ticketTag) {
  Ray ray = slot.ray;
  Grid::Hit hit;
  slot.end = grid_.walk(ray, hit);
  slot.ray = ray;
  slot.hit = hit;
  slot.tag.store(ticketTag | Done, std::memory_order_release);
}

Grid::RayEnd WalkAhead::take(long ticket, Ray& ray, Grid::Hit& hit) {
  Slot& slot = slots_[static_cast<std::size_t>(ticket % kSlots)];
  const std::uint64_t ticketTag = tagOf(ticket, Free);
  std::uint64_t expected = ticketTag | Posted;
  // Not begun: walk it here rather than wait for a worker.
  if (slot.tag.compare_exchange_strong(expected, ticketTag | Walking, std::memory_order_acquire)) {
    walk(slot, ticketTag);
  }
  while (slot.tag.load(std::memory_order_acquire) != (ticketTag | Done)) relax();
  ray = slot.ray;
  hit = slot.hit;
  const Grid::RayEnd end = slot.end;
  slot.tag.store(ticketTag | Free, std::memory_order_release);
  return end;
}

void WalkAhead::work(int worker, int workers) {
  // Worker w walks the tickets w, w + workers, w + 2 workers, ...: each
  // waits on the one slot it will walk next, so that the tracer's posting
  // touches one waiting thread, not all of them.
  int idle = 0;
  for (long ticket = worker; !stop_.load(std::memory_order_relaxed);) {
    Slot& slot = slots_[static_cast<std::size_t>(ticket % kSlots)];
    const std::uint64_t tag = slot.tag.load(std::memory_order_acquire);
    const long held = static_cast<long>(tag >> 2);
    if (held < ticket) {  // not posted yet
      if (++idle > 2048) {
        std::this_thread::yield();
        idle = 0;
      } else {
        relax();
      }
      continue;
    }
    idle = 0;
    const std::uint64_t ticketTag = tagOf(ticket, Free);
    std::uint64_t expected = ticketTag | Posted;
    if (held == ticket &&
        slot.tag.compare_exchange_strong(expected, ticketTag | Walking, std::memory_order_acquire)) {
      walk(slot, ticketTag);
    }
    ticket += workers;  // walked, or begun by the tracer itself
  }
}
