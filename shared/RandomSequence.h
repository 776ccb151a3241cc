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

#include <Random123/philox.h>

#include <cstdint>

#include "shared/Constants.h"

class RandomSequence {
 public:
  // The never-seeded state, which glibc defines as the state after seed 1.
  constexpr RandomSequence() { seed(1); }
  constexpr explicit RandomSequence(unsigned s) { seed(s); }

  // Restarts the sequence exactly as srand(s) restarts rand().
  constexpr void seed(unsigned s) {
    if (s == 0) s = 1;  // glibc takes seed 0 as 1
    // r[i] = 16807 r[i-1] mod (2^31 - 1), in Schrage's form so that nothing
    // overflows, with glibc's types: a seed of 2^31 or more starts negative.
    std::int32_t word = static_cast<std::int32_t>(s);
    state_[0] = s;
    for (int i = 1; i < kDegree; ++i) {
      const long hi = word / 127773;
      const long lo = word % 127773;
      word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
      if (word < 0) word += 2147483647;
      state_[i] = static_cast<std::uint32_t>(word);
    }
    front_ = kSeparation;
    rear_ = 0;
    // glibc throws away the first 10 x 31 outputs.
    for (int k = 0; k < 10 * kDegree; ++k) next();
  }

  // From now on the draws of the stream keyed by `seed` and counted by the
  // ray's hour index, lattice (0 direct, 1 diffuse) and number in the
  // lattice; each Philox block gives four draws.
  void startStream(std::uint32_t seed, std::uint32_t hour, std::uint32_t lattice, std::uint32_t ray) {
    streaming_ = true;
    key_ = {{seed, lattice}};
    counter_ = {{ray, hour, 0, 0}};
    used_ = 4;
  }

  // The next value, 0 to 2^31 - 1, as rand() would return it (or the
  // stream's, in the same range).
  constexpr int next() {
    if (streaming_) return nextFromStream();
    // r[k] = r[k - 31] + r[k - 3] modulo 2^32, in a ring of 31 words; the
    // output drops the lowest, least random bit.
    const std::uint32_t sum = state_[front_] + state_[rear_];
    state_[front_] = sum;
    if (++front_ == kDegree) front_ = 0;
    if (++rear_ == kDegree) rear_ = 0;
    return static_cast<int>(sum >> 1);
  }

  // The next value turned into a number in [-1, 1], as every random
  // direction of the model draws it. float on purpose: the results depend on
  // the single-precision steps.
  double nextSigned() {
    float r = static_cast<float>(next()) * invRAND_MAX;
    r = r * 2.0f - 1.0f;
    return static_cast<double>(r);
  }

 private:
  int nextFromStream() {
    if (used_ == 4) {
      block_ = r123::Philox4x32()(counter_, key_);
      ++counter_.v[2];
      used_ = 0;
    }
    return static_cast<int>(block_.v[used_++] >> 1);
  }

  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  std::uint32_t state_[kDegree] = {};
  int front_ = kSeparation;  // the word that receives the sum
  int rear_ = 0;

  bool streaming_ = false;
  r123::Philox4x32::key_type key_ = {{0, 0}};
  r123::Philox4x32::ctr_type counter_ = {{0, 0, 0, 0}};
  r123::Philox4x32::ctr_type block_ = {{0, 0, 0, 0}};
  int used_ = 4;  // draws of block_ already given
};
