// The leaf model's chain on several threads: every result, the check report
// and the diagnostic lines the same as the chain on one thread, bit for bit,
// whether the blocks' guesses hold or not.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "physiology/LeafChain.h"
#include "physiology/LeafPS.h"
#include "shared/RandomSequence.h"
#include "tests/physiology/C3Leaf.h"

namespace {

struct Chain {
  FacetResults results;
  LeafCheckReport report;
  std::string diagnostics;
  double airLeft = 0;
};

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// `facets` leaf facets (every fifth a stem), `hours` hours of light drawn
// from `seed`, a few facet-hours dark or with light the checks refuse.
Chain run(std::size_t facets, std::size_t hours, unsigned seed, int threads, bool withAir) {
  std::vector<Triangle> canopy;
  for (std::size_t f = 0; f < facets; ++f) {
    Triangle t(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 1, 0));
    t.leafID = f % 5 == 4 ? 0 : 1 + static_cast<int>(f % 3);
    canopy.push_back(t);
  }
  Chain c;
  c.results = FacetResults(facets, hours);
  RandomSequence random(seed);
  for (std::size_t k = 0; k < facets * hours; ++k) {
    const double u = (random.nextSigned() + 1) / 2;
    // Mostly daylight; some dark; a few negative fluxes, which fail the checks.
    const double ppfd = u < 0.1 ? 0 : u > 0.995 ? -50 : 2000 * u;
    c.results.directFront[k] = ppfd * 1e-4;  // umol s-1 on 1 cm2
  }
  InputParameters p = c3Parameters();
  p.VcmaxList = {80, 60, 40};
  p.JmaxList = {150, 120, 90};
  std::vector<double> air;
  for (std::size_t i = 0; i < hours; ++i) air.push_back(20 + static_cast<double>(i));
  std::ostringstream out, err;
  Log log(out, err, true);
  c.report = LeafPS::run_FarquharModel(canopy, c.results, p, withAir ? &air : nullptr, {0, 0, 1, 1, 1}, log, threads);
  c.diagnostics = out.str();
  c.airLeft = p.Tair;
  return c;
}

}  // namespace

TEST(LeafChain, OnThreadsGivesTheOneThreadChainInEveryBit) {
  struct Case {
    std::size_t facets, hours;
    bool withAir;
  };
  // A day of hours, where the chain forgets its start within a facet, and
  // one or two hours a facet, where the blocks' guesses are often wrong.
  const Case cases[] = {{3000, 13, true}, {4000, 1, false}, {2500, 2, true}, {7, 3, false}};
  long again = 0, failed = 0;
  for (const Case& k : cases) {
    const Chain one = run(k.facets, k.hours, 17, 1, k.withAir);
    for (int threads : {2, 5}) {
      const Chain many = run(k.facets, k.hours, 17, threads, k.withAir);
      const FacetResults &a = one.results, &b = many.results;
      EXPECT_TRUE(sameBits(a.A, b.A) && sameBits(a.gs, b.gs) && sameBits(a.Ci, b.Ci) && sameBits(a.Tleaf, b.Tleaf) &&
                  sameBits(a.Isat, b.Isat) && a.RbcLim == b.RbcLim)
          << k.facets << " facets, " << k.hours << " hours, " << threads << " threads";
      EXPECT_EQ(many.report.evaluations, one.report.evaluations);
      EXPECT_EQ(many.report.failed, one.report.failed);
      EXPECT_EQ(many.report.firstFacet, one.report.firstFacet);
      EXPECT_EQ(many.report.firstHour, one.report.firstHour);
      EXPECT_EQ(many.diagnostics, one.diagnostics);
      EXPECT_EQ(many.airLeft, one.airLeft);
      again += many.report.facetsEvaluatedAgain;
    }
    failed += one.report.failed;
  }
  // The checks failed somewhere, so their lines were told in order.
  EXPECT_GT(failed, 0);
  // Some guesses were wrong, so the pass that evaluates again was used.
  EXPECT_GT(again, 0);
}
