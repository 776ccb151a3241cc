#pragma once
// Walks of rays through the grid, done by worker threads ahead of the moment
// the tracer needs them. In the rand mode one thread must make every random
// draw in the model's order, and what it draws at a hit depends on the
// facet the walk met; but a walk itself draws nothing, so as soon as a ray's
// origin and direction are known (the scattered rays of a hit are all drawn
// before the first is traced; a direct lattice's rays are known from the
// start) its walk can run elsewhere. The tracer hands such rays over and
// later takes each answer in its own order: the same walks, so the same
// results, on any number of threads.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "geometry/Ray.h"
#include "tracing/grid/Grid.h"

class WalkAhead {
 public:
  // Starts `workers` threads walking on `grid`.
  WalkAhead(const Grid& grid, int workers);
  ~WalkAhead();
  WalkAhead(const WalkAhead&) = delete;
  WalkAhead& operator=(const WalkAhead&) = delete;

  // Answers held at most: tickets posted and not yet taken.
  static constexpr long kSlots = 4096;

  int workers() const { return static_cast<int>(workers_.size()); }

  // A ticket for the walk of `ray`, which the worker whose turn it is starts
  // as soon as it is free; -1 when all slots are taken (the caller then
  // walks the ray itself).
  long post(const Ray& ray);

  // The end of the walk of `ticket`, with its hit and the ray as the walk
  // left it (its origin moved back by a period on every wrap), exactly as
  // Grid::walk gives them; walked here when no worker has begun it. Every
  // ticket must be taken, once.
  Grid::RayEnd take(long ticket, Ray& ray, Grid::Hit& hit);

 private:
  // A slot's tag: the ticket it holds, shifted left by two, and its state.
  enum State : std::uint64_t { Free = 0, Posted = 1, Walking = 2, Done = 3 };

  struct alignas(64) Slot {
    std::atomic<std::uint64_t> tag{Free};
    Ray ray;
    Grid::Hit hit;
    Grid::RayEnd end = Grid::RayEnd::Missed;
  };

  static std::uint64_t tagOf(long ticket, State state) {
    return (static_cast<std::uint64_t>(ticket) << 2) | state;
  }
  void work(int worker, int workers);
  void walk(Slot& slot, std::uint64_t ticketTag);

  const Grid& grid_;
  std::vector<Slot> slots_;
  long nextTicket_ = 0;  // the tracer's own count
  alignas(64) std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};
