#pragma once
// Work split over threads that all start together and all end before the
// caller goes on: work(0) runs on the calling thread, work(1) ..
// work(threads - 1) on threads of their own.

#include <thread>
#include <vector>

template <typename Work>
void runOnThreads(int threads, const Work& work) {
  std::vector<std::thread> pool;
  for (int k = 1; k < threads; ++k) pool.emplace_back(work, k);
  work(0);
  for (std::thread& t : pool) t.join();
}
