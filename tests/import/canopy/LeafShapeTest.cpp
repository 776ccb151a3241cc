// The columns the importer computes per leaf and per facet: depth (the leaf
// area index above, as the bundled examples define it), leaf length and
// relative height.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "import/canopy/LeafDepth.h"
#include "import/canopy/LeafShape.h"

using canopyimport::CanopyFacet;
using canopyimport::Vec3;

namespace {

// A horizontal right triangle of the given legs at height z, front up.
CanopyFacet flat(int leaf, double x, double z, double legX = 1, double legY = 2) {
  CanopyFacet f;
  f.leaf = leaf;
  f.v[0] = {x, 0, z};
  f.v[1] = {x + legX, 0, z};
  f.v[2] = {x, legY, z};
  return f;
}

}  // namespace

TEST(LeafDepth, IsTheLeafAreaAboveTheFacetsCentreOverTheGround) {
  // Areas 1 cm2 each, over 10 cm2 of ground. The stem (0) at the top shades
  // but is no leaf area; the two facets at z 2 come in file order.
  std::vector<CanopyFacet> facets = {flat(1, 0, 1), flat(2, 0, 2), flat(0, 0, 5), flat(3, 0, 3), flat(4, 5, 2)};
  canopyimport::setDepths(facets, 10);
  const double expected[] = {0.3, 0.1, 0, 0, 0.2};
  for (std::size_t i = 0; i < facets.size(); ++i) EXPECT_DOUBLE_EQ(facets[i].depth, expected[i]) << i;
}

TEST(LeafDepth, MatchesTheDepthOfTheBundledSmallExample) {
  // tools/make_canopy.py wrote the example's column 13 from its unrounded
  // coordinates over a 40 x 40 cm ground; two facets whose centres lie
  // within the file's rounding of each other may swap places, and so their
  // depths. Sorted, the depths agree to the file's four decimals.
  std::ifstream file(std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/canopy.txt");
  std::vector<CanopyFacet> facets;
  std::vector<double> written;
  double largest = 0;
  for (std::string line; std::getline(file, line);) {
    std::istringstream in(line);
    double c[16];
    for (double& x : c) in >> x;
    ASSERT_TRUE(in) << line;
    CanopyFacet f;
    for (int k = 0; k < 3; ++k) f.v[k] = {c[3 * k], c[3 * k + 1], c[3 * k + 2]};
    f.leaf = static_cast<int>(c[9]);
    facets.push_back(f);
    written.push_back(c[12]);
    largest = std::max(largest, f.area());
  }
  ASSERT_EQ(facets.size(), 240u);
  canopyimport::setDepths(facets, 40.0 * 40.0);
  std::vector<double> computed;
  for (std::size_t i = 0; i < facets.size(); ++i) {
    EXPECT_NEAR(facets[i].depth, written[i], 5.1e-5 + largest / 1600) << "facet " << i;
    computed.push_back(facets[i].depth);
  }
  std::sort(computed.begin(), computed.end());
  std::sort(written.begin(), written.end());
  for (std::size_t i = 0; i < computed.size(); ++i) EXPECT_NEAR(computed[i], written[i], 5.1e-5) << i;
}

TEST(LeafShape, EachConnectedLeafGetsItsLengthAndRelativeHeight) {
  // Leaf 1 twice (two plants, apart), each two facets sharing an edge: a
  // 2 x 1 cm rectangle at z 0 and a 4 x 3 cm one at z 10; leaf 2 one facet
  // at z 5; a stem from 0 to 10.
  std::vector<CanopyFacet> facets;
  auto rectangle = [&](int leaf, double x, double w, double h, double z) {
    CanopyFacet a, b;
    a.leaf = b.leaf = leaf;
    a.v[0] = {x, 0, z};
    a.v[1] = {x + w, 0, z};
    a.v[2] = {x + w, h, z};
    b.v[0] = {x, 0, z};
    b.v[1] = {x + w, h, z};
    b.v[2] = {x, h, z};
    facets.push_back(a);
    facets.push_back(b);
  };
  rectangle(1, 0, 2, 1, 0);
  rectangle(1, 100, 4, 3, 10);
  facets.push_back(flat(2, 50, 5, 3, 4));
  CanopyFacet stem;
  stem.leaf = 0;
  stem.v[0] = {20, 0, 0};
  stem.v[1] = {21, 0, 0};
  stem.v[2] = {20, 0, 10};
  facets.push_back(stem);
  canopyimport::setLeafShapes(facets);
  const struct {
    double leafL, pos;
  } expected[] = {{std::sqrt(5.0), 0}, {std::sqrt(5.0), 0}, {5, 1}, {5, 1}, {5, 0.5}, {0, 0}};
  for (std::size_t i = 0; i < facets.size(); ++i) {
    EXPECT_DOUBLE_EQ(facets[i].leafL, expected[i].leafL) << i;
    EXPECT_DOUBLE_EQ(facets[i].pos, expected[i].pos) << i;
  }
}
