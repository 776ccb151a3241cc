#include <gtest/gtest.h>

#include <vector>

#include "geometry/Maths.h"

namespace {

struct RootCase {
  const char* polynomial;
  std::vector<double> c;         // coefficients, lowest power first
  std::vector<double> expected;  // roots in the order the solver writes them
};

// Picks the solver by degree and returns the roots it wrote.
std::vector<double> solve(std::vector<double> c) {
  double s[4] = {0, 0, 0, 0};
  int n = 0;
  if (c.size() == 3) n = SolveQuadric(c.data(), s);
  if (c.size() == 4) n = SolveCubic(c.data(), s);
  if (c.size() == 5) n = SolveQuartic(c.data(), s);
  return std::vector<double>(s, s + n);
}

}  // namespace

TEST(Maths, RealRootsComeInTheSolversOrder) {
  const RootCase cases[] = {
      {"x^2 - 3x + 2", {2, -3, 1}, {2, 1}},
      {"2x^2 - 6x + 4", {4, -6, 2}, {2, 1}},
      {"x^2 + 1", {1, 0, 1}, {}},
      {"x^2 - 2x + 1", {1, -2, 1}, {1}},
      {"x^3 - 6x^2 + 11x - 6", {-6, 11, -6, 1}, {3, 2, 1}},
      {"x^3 - 1", {-1, 0, 0, 1}, {1}},
      {"x^3 - 3x + 2: double root once", {2, -3, 0, 1}, {-2, 1}},
      {"x^3: triple root once", {0, 0, 0, 1}, {0}},
      {"x^4 - 1", {-1, 0, 0, 0, 1}, {1, -1}},
      {"x^4 - x^2: the cubic's roots, then 0", {0, 0, -1, 0, 1}, {1, 0, -1, 0}},
      {"x^4 + 1", {1, 0, 0, 0, 1}, {}},
      {"(x-1)(x-2)(x-3)(x-4)", {24, -50, 35, -10, 1}, {2, 1, 4, 3}},
  };
  for (const RootCase& rc : cases) {
    std::vector<double> roots = solve(rc.c);
    ASSERT_EQ(roots.size(), rc.expected.size()) << rc.polynomial;
    for (std::size_t k = 0; k < roots.size(); ++k) EXPECT_NEAR(roots[k], rc.expected[k], 1e-12) << rc.polynomial;
  }
}

TEST(Maths, QuarticWithZeroConstantTermAddsTheRootZeroExactlyLast) {
  std::vector<double> roots = solve({0, 0, -1, 0, 1});
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_EQ(roots[3], 0.0);
}

// The zero test (|x| < 1e-90) is far narrower than rounding error.
TEST(Maths, RoundingOffADoubleRootGivesTwoQuadraticRoots) {
  // (x - 0.1)^2: p^2 - q comes out at about 1.7e-18, not 0.
  std::vector<double> roots = solve({0.01, -0.2, 1});
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_NEAR(roots[0], 0.1, 1e-8);
  EXPECT_NEAR(roots[1], 0.1, 1e-8);
}

TEST(Maths, QuarticGivesNoRootWhenTheResolventLandsAHairBelowZero) {
  // (x^2 - 2)(x^2 - 3) has four real roots, but the resolvent root sqrt(6)
  // leaves z^2 - r at about -8.9e-16, which counts as negative.
  EXPECT_TRUE(solve({6, 0, -5, 0, 1}).empty());
}
