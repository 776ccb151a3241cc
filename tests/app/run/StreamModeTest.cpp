// Stream mode: every lattice ray draws from a stream of its own, so the
// tables are the same for any number of threads, depend on the seed, and
// agree with the reference rand() mode within Monte Carlo error.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tracing/bvh/BvhEngine.h"

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// The small example's whole day, every leaf-model switch on, with its
// budget; `options` after the positions.
ProgramRun smallDay(const std::string& dir, const std::string& name, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt",
                                   dir + name + ".txt", "0", "0", "2", "1", "6", "18", "1", "1",
                                   kSmall + "parameters.txt", "0", "0", "0", "none", "1", "1", "1", "0",
                                   "--budget", dir + name + ".budget"};
  args.insert(args.end(), options.begin(), options.end());
  return runProgram(args);
}

// Per hour, the share of the light sent in that the canopy absorbed.
std::vector<double> absorbedShareByHour(const std::string& budget) {
  std::istringstream lines(budget);
  std::string line;
  std::getline(lines, line);
  std::vector<double> share;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    double v[6];
    for (double& x : v) fields >> x;
    const double in = v[1] + v[2];
    share.push_back(in > 0 ? (v[3] + v[4] + v[5]) / in : 0.0);
  }
  return share;
}

}  // namespace

TEST(StreamMode, TheSameTablesForAnyNumberOfThreadsAndOthersForAnotherSeed) {
  const std::string dir = freshFolder("stream_threads");
  std::string table, budget;
  for (const char* threads : {"1", "2", "3", "8"}) {
    const std::string name = std::string("t") + threads;
    const ProgramRun r = smallDay(dir, name, {"--random", "stream", "--seed", "7", "--threads", threads});
    ASSERT_EQ(r.status, 0) << r.err;
    if (table.empty()) {
      table = readFile(dir + name + ".txt");
      budget = readFile(dir + name + ".budget");
      continue;
    }
    EXPECT_EQ(readFile(dir + name + ".txt"), table) << threads << " threads";
    EXPECT_EQ(readFile(dir + name + ".budget"), budget) << threads << " threads";
  }
  ASSERT_EQ(smallDay(dir, "seed8", {"--random", "stream", "--seed", "8"}).status, 0);
  EXPECT_NE(readFile(dir + "seed8.txt"), table);
}

TEST(StreamMode, TheRandModeOnThreadsStaysTheReference) {
  // Threads walk the rays ahead of the one thread that draws and books: the
  // same table and budget as one thread, with any number of them.
  const std::string dir = freshFolder("rand_threads");
  ASSERT_EQ(smallDay(dir, "one", {}).status, 0);
  for (const char* threads : {"2", "3", "8"}) {
    const std::string name = std::string("t") + threads;
    const ProgramRun r = smallDay(dir, name, {"--threads", threads});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(dir + name + ".txt"), readFile(dir + "one.txt")) << threads << " threads";
    EXPECT_EQ(readFile(dir + name + ".budget"), readFile(dir + "one.budget")) << threads << " threads";
  }
}

// The statistical tests run on both ray engines of stream mode.
class EngineTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "bvh" && !bvhEngineBuilt()) {
      if (std::getenv("CI") != nullptr) FAIL() << "CI must build the BVH engine (Embree 3)";
      GTEST_SKIP() << "this build has no BVH engine (Embree 3 was not found)";
    }
  }
  std::vector<std::string> engine() const { return {"--engine", GetParam()}; }
};

TEST_P(EngineTest, AgreesWithTheRandModeWithinMonteCarloError) {
  // The share of each hour's light the canopy absorbed: the rand-mode run is
  // one draw of (nearly) the same distribution as each of K stream runs, so
  // (rand - mean) / (s sqrt(1 + 1/K)) follows Student's t with K - 1 degrees
  // of freedom. With K = 20 and a bound of 4, a correct tracer fails one
  // hour with probability 0.0008, the 13 hours together about 1 % of the
  // time. The share, not the light itself: stream mode's lattice tiles the
  // whole box, the rand mode's leaves a strip at the far sides without rays,
  // so they send in different amounts of light.
  const int K = 20;
  const std::string dir = freshFolder(std::string("stream_agreement_") + GetParam());
  ASSERT_EQ(smallDay(dir, "rand", {}).status, 0);
  const std::vector<double> reference = absorbedShareByHour(readFile(dir + "rand.budget"));
  std::vector<std::vector<double>> runs;
  for (int seed = 1; seed <= K; ++seed) {
    const std::string name = "s" + std::to_string(seed);
    std::vector<std::string> options = {"--random", "stream", "--seed", std::to_string(seed), "--threads", "4"};
    for (const std::string& word : engine()) options.push_back(word);
    ASSERT_EQ(smallDay(dir, name, options).status, 0);
    runs.push_back(absorbedShareByHour(readFile(dir + name + ".budget")));
  }
  for (std::size_t h = 0; h < reference.size(); ++h) {
    double mean = 0, squares = 0;
    for (const auto& r : runs) mean += r[h] / K;
    for (const auto& r : runs) squares += (r[h] - mean) * (r[h] - mean);
    const double s = std::sqrt(squares / (K - 1));
    if (s == 0) {
      EXPECT_EQ(reference[h], mean) << "hour index " << h;
      continue;
    }
    const double t = (reference[h] - mean) / (s * std::sqrt(1 + 1.0 / K));
    EXPECT_LT(std::fabs(t), 4) << "hour index " << h << ": rand " << reference[h] << ", streams " << mean << " +- "
                               << s;
  }
}

namespace {

// The spread table's standard errors, and the table's PPFD, by facet line
// and hour: rows of numbers after the header.
std::vector<std::vector<double>> numbersOf(const std::string& table, std::size_t firstColumn, std::size_t step) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  std::vector<std::vector<double>> rows;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<double> all;
    std::string word;
    while (std::getline(fields, word, '\t')) {
      if (!word.empty()) all.push_back(std::stod(word));
    }
    std::vector<double> picked;
    for (std::size_t k = firstColumn; k < all.size(); k += step) picked.push_back(all[k]);
    rows.push_back(picked);
  }
  return rows;
}

}  // namespace

TEST(StreamMode, RepeatsGiveTheMeanAndItsErrorTheSameOnAnyThreadCount) {
  const std::string dir = freshFolder("stream_repeats");
  for (const char* threads : {"1", "4"}) {
    const std::string name = std::string("r") + threads;
    const ProgramRun r = smallDay(dir, name, {"--random", "stream", "--repeats", "4", "--threads", threads,
                                              "--spread", dir + name + ".spread"});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(readFile(dir + "r1.txt"), readFile(dir + "r4.txt"));
  EXPECT_EQ(readFile(dir + "r1.spread"), readFile(dir + "r4.spread"));
  const std::string budget = readFile(dir + "r1.budget");
  EXPECT_NE(budget.find("\tabsorbed_diffuse_se_umol_s-1\t"), std::string::npos);
  const std::string spread = readFile(dir + "r1.spread");
  EXPECT_EQ(spread.rfind("facet\tleafID\t6PPFD_se\t7PPFD_se\t", 0), 0u) << spread.substr(0, 80);

  // Refused without stream mode, or a spread without repeats.
  for (const auto& options : {std::vector<std::string>{"--repeats", "3"},
                              std::vector<std::string>{"--random", "stream", "--spread", dir + "x"}}) {
    EXPECT_EQ(smallDay(dir, "refused", options).status, 1);
  }
}

TEST_P(EngineTest, TwoIndependentRunsOfRepeatsAgreeFacetByFacetWithinTheirErrors) {
  // Per facet-hour z = (m1 - m2) / sqrt(e1^2 + e2^2) of two runs of ten
  // repeats each (seeds 1-10 and 101-110). With about 18 degrees of freedom
  // |z| > 3 has a probability near 0.8 %; facet-hours share rays, so the
  // count spreads more than a binomial's, and the bound is set at three
  // times the expectation: a standard error off by a factor of 1.5 already
  // sends the share past 4 %.
  const std::string dir = freshFolder(std::string("stream_zscores_") + GetParam());
  for (const char* seed : {"1", "101"}) {
    const std::string name = std::string("z") + seed;
    std::vector<std::string> options = {"--random", "stream", "--seed", seed, "--repeats", "10", "--threads", "4",
                                        "--spread", dir + name + ".spread"};
    for (const std::string& word : engine()) options.push_back(word);
    ASSERT_EQ(smallDay(dir, name, options).status, 0);
  }
  // PPFD is the 18th column of the table, then every 7th; the errors from
  // the spread's third column on.
  const auto m1 = numbersOf(readFile(dir + "z1.txt"), 17, 7), m2 = numbersOf(readFile(dir + "z101.txt"), 17, 7);
  const auto e1 = numbersOf(readFile(dir + "z1.spread"), 2, 1), e2 = numbersOf(readFile(dir + "z101.spread"), 2, 1);
  ASSERT_EQ(m1.size(), e1.size());
  int counted = 0, beyond = 0;
  for (std::size_t f = 0; f < m1.size(); ++f) {
    for (std::size_t h = 0; h < m1[f].size(); ++h) {
      const double e = std::sqrt(e1[f][h] * e1[f][h] + e2[f][h] * e2[f][h]);
      if (!(e > 0.05)) continue;  // printed with two decimals: too few to judge
      ++counted;
      if (std::fabs(m1[f][h] - m2[f][h]) / e > 3) ++beyond;
    }
  }
  ASSERT_GT(counted, 1000);
  EXPECT_LT(static_cast<double>(beyond) / counted, 0.024) << beyond << " of " << counted;
}

INSTANTIATE_TEST_SUITE_P(StreamMode, EngineTest, ::testing::Values("grid", "bvh"));
