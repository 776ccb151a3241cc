#pragma once
// Threads kept from one piece of work to the next: run() is runOnThreads
// (work(0) on the calling thread, work(1) .. work(threads - 1) on the
// pool's, all ended before it returns) without starting threads each time.
// Starting a dozen threads takes milliseconds, in series on the caller,
// while the first ones already work and the last are still to come: work
// done an hour at a time pays that every hour.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

class ThreadPool {
 public:
  // A pool that runs work on up to `threads` threads, the caller's among
  // them. A thread that cannot be started throws std::system_error once the
  // others have ended.
  explicit ThreadPool(int threads) {
    try {
      for (int k = 1; k < threads; ++k) workers_.emplace_back([this, k] { serve(k); });
    } catch (const std::system_error&) {
      stop();
      throw;
    }
  }
  ~ThreadPool() { stop(); }
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The threads it runs work on, the caller's among them.
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // work(0) here and work(1) .. work(threads - 1) on the pool's threads
  // (threads at most threads()); returns when all have ended. What work(0)
  // throws is thrown again once the others have ended.
  template <typename Work>
  void run(int threads, const Work& work) {
    const int others = threads - 1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = [&work](int k) { work(k); };
      busy_ = others;
      ++round_;
      joining_ = others;
    }
    if (others > 0) wake_.notify_all();
    try {
      work(0);
    } catch (...) {
      waitForOthers();
      throw;
    }
    waitForOthers();
  }

 private:
  // Worker k: each round that wants it runs job_(k), then says so.
  void serve(int k) {
    std::uint64_t seen = 0;
    for (;;) {
      std::function<void(int)> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || (round_ != seen && k <= joining_); });
        if (stopping_) return;
        seen = round_;
        job = job_;
      }
      job(k);
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  void waitForOthers() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    job_ = nullptr;
  }

  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
  }

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void(int)> job_;
  std::uint64_t round_ = 0;  // rounds of work handed out
  int joining_ = 0;          // the workers 1 .. joining_ take part in this round
  int busy_ = 0;             // of those, the ones not yet done
  bool stopping_ = false;
};
