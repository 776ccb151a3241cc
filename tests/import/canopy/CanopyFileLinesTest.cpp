// The importer's facets as the canopy file the model's reader takes: 16
// numbers a line, optics in percent for layout 2 and as fractions for layout
// 4, and the parameter lists that layout 4 needs for leaf numbers 1 to 20.

#include <gtest/gtest.h>

#include <sstream>

#include "formats/CanopyFileWriter.h"
#include "import/canopy/CanopyFileLines.h"

using canopyimport::CanopyFacet;

namespace {

CanopyFacet facet(int leaf, double Kt, double Kr) {
  CanopyFacet f;
  f.v[0] = {0.1, -0.0, 1234.56789};
  f.v[1] = {1, 0, 0};
  f.v[2] = {0, 1, 0};
  f.leaf = leaf;
  f.leafL = 7.5;
  f.pos = 0.25;
  f.depth = 1.0 / 3.0;
  f.optics = {Kt, Kr, 1.6};
  return f;
}

}  // namespace

TEST(CanopyFileLines, LayoutsTwoAndFourDifferInTheUnitOfTheOptics) {
  const std::vector<CanopyFacet> facets = {facet(3, 0.07, 0.09)};
  std::ostringstream two, four;
  formats::writeCanopyLines(two, canopyimport::canopyLinesOf(facets), 2);
  formats::writeCanopyLines(four, canopyimport::canopyLinesOf(facets), 4);
  EXPECT_EQ(two.str(), "0.1 0 1234.56789 1 0 0 0 1 0 3 7.5 0.25 0.333333 7 9 1.6\n");
  EXPECT_EQ(four.str(), "0.1 0 1234.56789 1 0 0 0 1 0 3 7.5 0.25 0.333333 0.07 0.09 1.6\n");
}

TEST(CanopyFileLines, LayoutFourListsGiveLeafNumbersOneToTwentyTheirOptics) {
  std::size_t mixed = 0;
  // Leaf 2 is missing (default optics), leaf 21 and organs are not in the lists.
  const std::vector<CanopyFacet> facets = {facet(3, 0.07, 0.09), facet(1, 0.02, 0.04), facet(21, 0.5, 0.5),
                                           facet(0, 0, 0.075), facet(3, 0.07, 0.09)};
  EXPECT_EQ(canopyimport::parameterListLines(facets, mixed), "KtList 0 0.02 0.05 0.07\nKrList 0 0.04 0.1 0.09\n");
  EXPECT_EQ(mixed, 0u);
  const std::vector<CanopyFacet> two = {facet(4, 0.07, 0.09), facet(4, 0.03, 0.09)};
  canopyimport::parameterListLines(two, mixed);
  EXPECT_EQ(mixed, 1u);
  EXPECT_EQ(canopyimport::parameterListLines({facet(25, 0.1, 0.1)}, mixed), "");
}

TEST(CanopyFileLines, TheNearInfraredListsGiveEveryLeafNumberFromZeroItsOptics) {
  // Leaf 2 has no facet (a green leaf's 0.42 and 0.43), nor has 0; organs
  // (negative numbers) take entry 0 in the model and give none here.
  CanopyFacet one = facet(1, 0.05, 0.1), three = facet(3, 0.05, 0.1), organ = facet(-5, 0, 0.3);
  one.optics.nirKt = 0.4;
  one.optics.nirKr = 0.45;
  three.optics.nirKt = 0.3;
  three.optics.nirKr = 0.5;
  organ.optics.nirKt = 0;
  organ.optics.nirKr = 0.9;
  EXPECT_EQ(canopyimport::nirListLines({three, one, organ}),
            "NirKtList 0.42 0.4 0.42 0.3\nNirKrList 0.43 0.45 0.43 0.5\n");
  EXPECT_EQ(canopyimport::nirListLines({facet(1, 0.05, 0.1)}), "");
}
