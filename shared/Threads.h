#pragma once
// Work split over threads that all start together and all end before the
// caller goes on: work(0) runs on the calling thread, work(1) ..
// work(threads - 1) on threads of their own.

#include <system_error>
#include <thread>
#include <vector>

// A thread that cannot be started (a memory or process limit) throws
// std::system_error once the threads already started have ended.
template <typename Work>
void runOnThreads(int threads, const Work& work) {
  std::vector<std::thread> pool;
  try {
    for (int k = 1; k < threads; ++k) pool.emplace_back(work, k);
  } catch (const std::system_error&) {
    for (std::thread& t : pool) t.join();
    throw;
  }
  work(0);
  for (std::thread& t : pool) t.join();
}
