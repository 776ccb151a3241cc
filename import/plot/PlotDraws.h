#pragma once
// The random draws of a plot, from its seed alone: the 64-bit Mersenne
// Twister, whose sequence the C++ standard fixes, and uniform numbers made
// from its top 53 bits by the importer itself (the standard library's
// distributions differ between libraries), so that a seed gives the same
// canopy on every machine.

#include <cstdint>
#include <random>

namespace canopyimport {

class PlotDraws {
 public:
  explicit PlotDraws(std::uint64_t seed) : engine_(seed) {}

  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  // Uniform in [low, high).
  double between(double low, double high) { return low + (high - low) * uniform(); }

  // A whole number from 0 to n - 1, each as likely.
  int below(int n) { return static_cast<int>(uniform() * n); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace canopyimport
