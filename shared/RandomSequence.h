#pragma once
// The random sequence of glibc's rand(), reproduced draw for draw: its
// default additive feedback generator (TYPE_3, 31 words of state, taps 31
// and 3). Kept inline here because the model draws a few dozen numbers per
// absorbed ray, and the library call takes a lock on every draw. A run owns
// one sequence, never seeded, and hands it by reference to whatever draws:
// the order of draws is part of the results.
//
// A sequence can also be turned into the stream of one lattice ray
// (startStream): counter-based draws of Philox4x32-10 (Random123), the same
// for the same seed and ray on any thread and in any order, which is what
// lets rays be traced in parallel with results that do not depend on the
// schedule.

#include <cstdint>

#include "shared/Constants.h"
#include "shared/PhiloxBlocks.h"

class RandomSequence {
 public:
  // The never-seeded state, which glibc defines as the state after seed 1.
  RandomSequence() { seed(1); }
  explicit RandomSequence(unsigned s) { seed(s); }

  // Restarts the sequence exactly as srand(s) restarts rand().
  void seed(unsigned s) {
    if (s == 0) s = 1;  // glibc takes seed 0 as 1
    // r[i] = 16807 r[i-1] mod (2^31 - 1), in Schrage's form so that nothing
    // overflows, with glibc's types: a seed of 2^31 or more starts negative.
    std::uint32_t ring[kDegree];
    std::int32_t word = static_cast<std::int32_t>(s);
    ring[0] = s;
    for (int i = 1; i < kDegree; ++i) {
      const long hi = word / 127773;
      const long lo = word % 127773;
      word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
      if (word < 0) word += 2147483647;
      ring[i] = static_cast<std::uint32_t>(word);
    }
    // glibc's additive feedback: each output word is the sum of the word 31
    // back and the word 3 back, modulo 2^32, kept in a ring whose write
    // position runs 3 ahead of its read position. glibc throws away the
    // first 10 x 31 outputs; 310 steps bring both positions back to the
    // start, so afterwards the ring read from position 3 on holds the last
    // 31 words in the order they were made.
    int front = kSeparation, rear = 0;
    for (int k = 0; k < 10 * kDegree; ++k) {
      ring[front] += ring[rear];
      if (++front == kDegree) front = 0;
      if (++rear == kDegree) rear = 0;
    }
    for (int i = 0; i < kDegree; ++i) words_[i] = ring[(front + i) % kDegree];
    streaming_ = false;
    next_ = end_ = 0;
  }

  // From now on the draws of the stream keyed by `seed` and counted by the
  // ray's hour index, lattice (0 direct, 1 diffuse) and number in the
  // lattice; each Philox block gives four draws.
  void startStream(std::uint32_t seed, std::uint32_t hour, std::uint32_t lattice, std::uint32_t ray) {
    streaming_ = true;
    key_[0] = seed;
    key_[1] = lattice;
    ray_ = ray;
    hour_ = hour;
    block_ = 0;
    next_ = end_ = 0;
    firstBatch_ = true;
  }

  // The next value, 0 to 2^31 - 1, as rand() would return it (or the
  // stream's, in the same range).
  int next() {
    if (next_ == end_) refill();
    return raw_[next_++];
  }

  // The next value turned into a number in [-1, 1], as every random
  // direction of the model draws it. float on purpose: the results depend on
  // the single-precision steps.
  double nextSigned() {
    if (next_ == end_) refill();
    return signed_[next_++];
  }

  // The next n values (n at most kMaxPeek) as nextSigned gives them, left in
  // the sequence: a caller tests several rejection-sampling attempts at
  // once, then takes only the draws of those it used. The pointer holds
  // until the next call of peekSigned, next or nextSigned.
  static constexpr int kMaxPeek = 48;
  const double* peekSigned(int n) {
    // A stream's first batch may hold fewer than kMaxPeek.
    while (end_ - next_ < n) refill();
    return signed_ + next_;
  }
  void take(int n) { next_ += n; }

 private:
  // Moves the values not yet taken to the front and makes a batch more:
  // many of the rand() sequence at once (the loop has no wrap-around and
  // no branch per value), or Philox blocks of a stream: a few in its first
  // batch, which may be all its lattice ray needs, more in the later ones.
  void refill() {
    const int left = end_ - next_;
    for (int k = 0; k < left; ++k) {
      raw_[k] = raw_[next_ + k];
      signed_[k] = signed_[next_ + k];
    }
    next_ = 0;
    end_ = left;
    if (streaming_) {
      // The first batch of a stream is four blocks, all that a lattice ray
      // which meets nothing or is absorbed may need; a ray that scatters
      // draws dozens, so the later batches are sixteen.
      const int blocks = firstBatch_ ? 4 : 16;
      firstBatch_ = false;
      philoxBlocks(key_[0], key_[1], ray_, hour_, block_, 0, blocks, raw_ + end_);
      block_ += static_cast<std::uint32_t>(blocks);
      end_ += 4 * blocks;
    } else {
      // words_[k] = words_[k - 31] + words_[k - 3], the last 31 words first,
      // three at a time: the three words 3 back stay in registers instead
      // of coming back through memory just after being stored. The output
      // drops the lowest, least random bit.
      std::uint32_t p0 = words_[kDegree - 3], p1 = words_[kDegree - 2], p2 = words_[kDegree - 1];
      for (int k = 0; k < kBatch; k += 3) {
        p0 += words_[k];
        p1 += words_[k + 1];
        p2 += words_[k + 2];
        words_[kDegree + k] = p0;
        words_[kDegree + k + 1] = p1;
        words_[kDegree + k + 2] = p2;
        raw_[end_ + k] = static_cast<int>(p0 >> 1);
        raw_[end_ + k + 1] = static_cast<int>(p1 >> 1);
        raw_[end_ + k + 2] = static_cast<int>(p2 >> 1);
      }
      for (int k = 0; k < kDegree; ++k) words_[k] = words_[kBatch + k];
      end_ += kBatch;
    }
    for (int k = left; k < end_; ++k) {
      float r = static_cast<float>(raw_[k]) * invRAND_MAX;
      r = r * 2.0f - 1.0f;
      signed_[k] = static_cast<double>(r);
    }
  }

  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  static constexpr int kBatch = 255;  // rand() values made at once, a multiple of 3
  std::uint32_t words_[kDegree + kBatch];

  // Values made and not yet taken: raw_[next_ .. end_), and the same turned
  // into [-1, 1].
  int raw_[kBatch + kMaxPeek];
  double signed_[kBatch + kMaxPeek];
  int next_ = 0, end_ = 0;

  bool streaming_ = false;
  bool firstBatch_ = false;  // the stream has made no batch yet
  // The stream's Philox key (seed, lattice) and counter (ray, hour, block, 0).
  std::uint32_t key_[2] = {0, 0};
  std::uint32_t ray_ = 0, hour_ = 0, block_ = 0;
};
