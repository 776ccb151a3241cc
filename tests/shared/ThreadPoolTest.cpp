// The kept threads run each round's work once for every number asked for,
// round after round, and a failure on the caller's share waits for the rest.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "shared/ThreadPool.h"

TEST(ThreadPoolTest, EachRoundRunsEveryShareOnceWhateverItsThreads) {
  ThreadPool pool(4);
  EXPECT_EQ(pool.threads(), 4);
  // Rounds of fewer threads than the pool's leave the others out, and a
  // worker left out of one round takes part in the next.
  for (const int threads : {4, 1, 2, 4, 3, 4}) {
    std::vector<std::atomic<int>> runs(4);
    for (auto& r : runs) r = 0;
    pool.run(threads, [&](int k) { ++runs[static_cast<std::size_t>(k)]; });
    for (int k = 0; k < 4; ++k) EXPECT_EQ(runs[static_cast<std::size_t>(k)].load(), k < threads ? 1 : 0) << threads;
  }
}

TEST(ThreadPoolTest, WorkOfTheCallerThatThrowsWaitsForTheOthers) {
  ThreadPool pool(3);
  std::atomic<int> ended{0};
  EXPECT_THROW(pool.run(3,
                        [&](int k) {
                          if (k == 0) throw std::runtime_error("the caller's share failed");
                          ++ended;
                        }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), 2);
  // The pool still works.
  pool.run(3, [&](int) { ++ended; });
  EXPECT_EQ(ended.load(), 5);
}

TEST(ThreadPoolTest, APoolOfOneRunsOnTheCallerAlone) {
  ThreadPool pool(1);
  int runs = 0;
  pool.run(1, [&](int k) { runs += k + 1; });
  EXPECT_EQ(runs, 1);
}
