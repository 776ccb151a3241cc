// OBJ -> canopy (canopyps-import) -> OBJ (canopyps-view obj) -> canopy keeps
// the geometry, the front faces and the leaf numbers, organs among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/import/ImportTestSupport.h"
#include "viewer/front/ViewerRun.h"

using namespace importtest;

namespace {

int view(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = viewer::runViewer(args, out, err);
  EXPECT_EQ(status, 0) << err.str();
  return status;
}

// Each line's nine coordinates and leaf number, sorted: the groups of the
// viewer's OBJ may order facets differently from the first file.
std::vector<std::vector<double>> geometry(const std::vector<CanopyLine>& lines) {
  std::vector<std::vector<double>> g;
  for (const CanopyLine& l : lines) {
    std::vector<double> row(l.v, l.v + 9);
    row.push_back(l.leaf);
    g.push_back(row);
  }
  std::sort(g.begin(), g.end());
  return g;
}

}  // namespace

TEST(RoundTrip, ObjThroughCanopyAndViewerBackToCanopyKeepsEveryFacet) {
  const std::string dir = freshFolder("round_trip");
  // Leaves interleaved with a stem, a quad among them, in millimetres.
  writeFile(dir + "plant.obj",
            "v 0 0 0\nv 12.5 0 0\nv 12.5 7.25 3\nv 0 7.25 3\nv 0 0 40\nv 1 0 40\nv 0 1 41\n"
            "g leaf_1\nf 1 2 3 4\ng stem\nf 1 2 5\ng leaf_2\nf 5 6 7\ng leaf_1\nf 3 5 4\n");
  ASSERT_EQ(importMesh({dir + "plant.obj", "-o", dir + "first.txt", "--units", "mm", "--leaf-from", "leaf_(\\d+)"}).status, 0);
  ASSERT_EQ(view({"obj", dir + "first.txt", "--out", dir + "back.obj"}), 0);
  const importtest::Run again = importMesh({dir + "back.obj", "-o", dir + "second.txt", "--leaf-from", "leaf_(-?\\d+)"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");
  const std::vector<CanopyLine> first = readCanopy(dir + "first.txt");
  const std::vector<CanopyLine> second = readCanopy(dir + "second.txt");
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(geometry(first), geometry(second));
  EXPECT_EQ(std::count_if(second.begin(), second.end(), [](const CanopyLine& l) { return l.leaf == 0; }), 1);
}

TEST(RoundTrip, TheSmallExampleComesBackWithItsCoordinatesAndDepths) {
  const std::string example = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/canopy.txt";
  const std::string dir = freshFolder("round_trip_small");
  ASSERT_EQ(view({"obj", example, "--out", dir + "small.obj"}), 0);
  const importtest::Run r = importMesh({dir + "small.obj", "-o", dir + "small.txt", "--leaf-from", "leaf_(-?\\d+)",
                            "--depth-over-ground", "1600"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<CanopyLine> original = readCanopy(example);
  const std::vector<CanopyLine> imported = readCanopy(dir + "small.txt");
  ASSERT_EQ(imported.size(), original.size());
  // The viewer groups by leaf number, so the facets come back in leaf order.
  std::vector<CanopyLine> expected = original;
  std::stable_sort(expected.begin(), expected.end(), [](const CanopyLine& a, const CanopyLine& b) { return a.leaf < b.leaf; });
  for (std::size_t i = 0; i < expected.size(); ++i) {
    for (int k = 0; k < 9; ++k) EXPECT_EQ(imported[i].v[k], expected[i].v[k]) << "facet " << i;
    EXPECT_EQ(imported[i].leaf, expected[i].leaf);
  }
}
