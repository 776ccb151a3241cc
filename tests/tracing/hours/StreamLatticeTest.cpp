// Stream mode's lattices traced together on one set of threads give, bit
// for bit, what tracing them one after the other gives: the bookings, the
// light budget and each lattice's incident light, for any thread count.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/tracing/TracingTestSupport.h"
#include "tracing/hours/StreamLattice.h"

namespace {

// Leaves that reflect and transmit, scattered over a box small enough for
// rows to be a few rays, so that rows of both lattices are on the threads
// at once and the booking runs behind the tracing.
void buildScatteringCanopy(Scene& s) {
  for (int k = 0; k < 40; ++k) {
    const double x = (k * 37) % 19 * 0.5, y = (k * 11) % 17 * 0.55, z = 1 + (k % 7) * 0.9;
    s.add(Point3D(x, y, z), Point3D(x + 1.3, y + 0.2, z + 0.3), Point3D(x + 0.4, y + 1.1, z - 0.2), 0.3, 0.2);
  }
  s.build(Point3D(0, 0, 0), Point3D(10, 10, 8), 1e-9, 2);
}

// What a run keeps of the light of hour 1: every series' entries, every
// part of the budget, the lattices' incident light.
struct HourLightKept {
  std::vector<double> series;
  HourBudget budget;
  std::vector<double> incident;
};

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

HourLightKept traced(bool together, int threads) {
  Scene s;
  buildScatteringCanopy(s);
  LightBudget budget;
  budget.hours.resize(2);
  const RayLattice lattice{0, 10, 0, 10, 8, 0.7};
  const StreamTracing how{5, threads, 1e-9, Sky::Uniform, 0};
  const std::vector<StreamLattice> lattices = {{LightType::Direct, Vector3D(0.3, -0.2, -0.93), 2.0},
                                               {LightType::Diffuse, Vector3D(), 0.5}};
  std::uint64_t rays = 0;
  HourLightKept kept;
  if (together) {
    for (const LatticeLight& l :
         traceLatticesInStreams(*s.grid, s.facets, s.results, budget, lattice, lattices, 1, 1, how, rays, s.log)) {
      kept.incident.push_back(l.incident);
    }
  } else {
    for (const StreamLattice& l : lattices) {
      kept.incident.push_back(traceLatticeInStreams(*s.grid, s.facets, s.results, budget, lattice, l.type, l.sun,
                                                    l.flux, 1, 1, how, rays, s.log)
                                  .incident);
    }
  }
  for (std::uint32_t k = 0; k < kLightSeriesCount; ++k) {
    for (std::size_t f = 0; f < s.facets.size(); ++f) kept.series.push_back(lightSeries(s.results, k)[s.results.at(f, 1)]);
  }
  kept.budget = budget.hours[1];
  return kept;
}

}  // namespace

TEST(StreamLattices, TracedTogetherAreTheLatticesTracedOneAfterTheOther) {
  const HourLightKept apart = traced(false, 1);
  double absorbed = 0;
  for (const double v : apart.series) absorbed += v;
  ASSERT_GT(absorbed, 0);
  ASSERT_GT(apart.budget.absorbedScattered, 0) << "the leaves should scatter light onto each other";
  for (const int threads : {1, 3, 8}) {
    const HourLightKept together = traced(true, threads);
    ASSERT_EQ(together.series.size(), apart.series.size());
    for (std::size_t k = 0; k < apart.series.size(); ++k) {
      ASSERT_TRUE(sameBits(together.series[k], apart.series[k])) << threads << " threads, entry " << k;
    }
    double a[kBudgetPartCount], b[kBudgetPartCount];
    budgetParts(together.budget, a);
    budgetParts(apart.budget, b);
    for (int k = 0; k < kBudgetPartCount; ++k) {
      EXPECT_TRUE(sameBits(a[k], b[k])) << threads << " threads, " << kBudgetPartNames[k];
    }
    ASSERT_EQ(together.incident.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) EXPECT_TRUE(sameBits(together.incident[j], apart.incident[j])) << threads;
  }
}
