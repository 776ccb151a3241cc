// Stream mode: every lattice ray draws from a stream of its own, so the
// tables are the same for any number of threads, depend on the seed, and
// agree with the reference rand() mode within Monte Carlo error.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"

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

// Per hour, the light the canopy absorbed (umol s-1): the budget table's
// three absorbed columns.
std::vector<double> absorbedByHour(const std::string& budget) {
  std::istringstream lines(budget);
  std::string line;
  std::getline(lines, line);
  std::vector<double> absorbed;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    double v[6];
    for (double& x : v) fields >> x;
    absorbed.push_back(v[3] + v[4] + v[5]);
  }
  return absorbed;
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

TEST(StreamMode, TheRandModeIgnoresThreadsAndStaysTheReference) {
  const std::string dir = freshFolder("rand_threads");
  ASSERT_EQ(smallDay(dir, "one", {}).status, 0);
  ASSERT_EQ(smallDay(dir, "eight", {"--threads", "8"}).status, 0);
  EXPECT_EQ(readFile(dir + "eight.txt"), readFile(dir + "one.txt"));
}

TEST(StreamMode, AgreesWithTheRandModeWithinMonteCarloError) {
  // The canopy's absorbed light of each hour: the rand-mode run is one draw
  // of the same distribution as each of K stream runs, so
  // (rand - mean) / (s sqrt(1 + 1/K)) follows Student's t with K - 1 degrees
  // of freedom. With K = 20 and a bound of 4, a correct tracer fails one
  // hour with probability 0.0008, the 13 hours together about 1 % of the
  // time.
  const int K = 20;
  const std::string dir = freshFolder("stream_agreement");
  ASSERT_EQ(smallDay(dir, "rand", {}).status, 0);
  const std::vector<double> reference = absorbedByHour(readFile(dir + "rand.budget"));
  std::vector<std::vector<double>> runs;
  for (int seed = 1; seed <= K; ++seed) {
    const std::string name = "s" + std::to_string(seed);
    ASSERT_EQ(smallDay(dir, name, {"--random", "stream", "--seed", std::to_string(seed), "--threads", "4"}).status,
              0);
    runs.push_back(absorbedByHour(readFile(dir + name + ".budget")));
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
