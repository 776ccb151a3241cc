// Leaf numbers of a plant with named groups: from a pattern over the names,
// organs by their names, or the leaves in file order.

#include <gtest/gtest.h>

#include <map>

#include "tests/import/ImportTestSupport.h"

using namespace importtest;

namespace {

// A plant of named groups, each one horizontal facet (front up) of its own
// area: leaf_2 1 cm2, leaf_1 2 cm2, stem 3, leaf_10 4, Fruit.001 5, bud 6.
std::string plantObj() {
  std::string s;
  const struct {
    const char* group;
    double area;
  } groups[] = {{"leaf_2", 1}, {"leaf_1", 2}, {"stem", 3}, {"leaf_10", 4}, {"Fruit.001", 5}, {"bud", 6}};
  int vertex = 1;
  double z = 1;
  for (const auto& g : groups) {
    s += "o plant\ng " + std::string(g.group) + "\n";
    s += "v 0 0 " + std::to_string(z) + "\nv " + std::to_string(2 * g.area) + " 0 " + std::to_string(z) +
         "\nv 0 1 " + std::to_string(z) + "\n";
    s += "f " + std::to_string(vertex) + " " + std::to_string(vertex + 1) + " " + std::to_string(vertex + 2) + "\n";
    vertex += 3;
    z += 1;
  }
  return s;
}

std::map<int, double> areaByLeaf(const std::vector<CanopyLine>& lines) {
  std::map<int, double> area;
  for (const CanopyLine& l : lines) area[l.leaf] += l.area();
  return area;
}

}  // namespace

TEST(LeafNames, NumbersComeFromThePatternTheOrgansOrTheFileOrder) {
  const struct {
    const char* what;
    std::vector<std::string> options;
    std::string organs;  // file text; empty: the built-in organs
    std::map<int, double> areas;
  } cases[] = {
      // stem and Fruit.001 are built-in organs (0); bud matches neither and is dropped.
      {"pattern", {"--leaf-from", "leaf_(\\d+)"}, "", {{2, 1}, {1, 2}, {0, 8}, {10, 4}}},
      // Without a pattern the objects that are not organs are leaves 1, 2, ... in file order.
      {"file order", {}, "", {{1, 1}, {2, 2}, {0, 8}, {3, 4}, {4, 6}}},
      {"organ table", {"--leaf-from", "leaf_(\\d+)"}, "# organs\nstem 0\nfruit -20\nbud -3\n",
       {{2, 1}, {1, 2}, {0, 3}, {10, 4}, {-20, 5}, {-3, 6}}},
      {"no organs", {"--organs", "none"}, "", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = freshFolder("names");
    writeFile(dir + "plant.obj", plantObj());
    std::vector<std::string> args = {dir + "plant.obj", "-o", dir + "canopy.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (!c.organs.empty()) {
      writeFile(dir + "organs.txt", c.organs);
      args.insert(args.end(), {"--organs", dir + "organs.txt"});
    }
    const importtest::Run r = importMesh(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::map<int, double> areas = areaByLeaf(readCanopy(dir + "canopy.txt"));
    ASSERT_EQ(areas.size(), c.areas.size());
    for (const auto& [leaf, area] : c.areas) EXPECT_NEAR(areas.at(leaf), area, 1e-12) << "leaf " << leaf;
  }
}

TEST(LeafNames, ObjectsThePatternDropsAreCountedInAWarning) {
  const std::string dir = freshFolder("names_dropped");
  writeFile(dir + "plant.obj", plantObj());
  const importtest::Run r = importMesh({dir + "plant.obj", "-o", dir + "canopy.txt", "--leaf-from", "leaf_(\\d+)"});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "canopyps-import: warning: " + dir +
                       "plant.obj: dropped 1 facet of 1 object that --leaf-from 'leaf_(\\d+)' does not match and "
                       "that are no organ (such as 'bud')\n");
}

TEST(LeafNames, OrgansTakeTheModelsFixedOpticsAndLeavesTheTablesOrTheDefault) {
  const std::string dir = freshFolder("names_optics");
  writeFile(dir + "plant.obj", plantObj());
  writeFile(dir + "optics.csv", "Kr, leaf ,KT,NpArea\n0.08,1,0.06,1.5\n0.2,10,0.1,2\n0.5,0,0.5,0\n");
  const importtest::Run r = importMesh({dir + "plant.obj", "-o", dir + "canopy.txt", "--leaf-from", "leaf_(\\d+)", "--optics",
                            dir + "optics.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("1 leaf facet has no row in " + dir + "optics.csv"), std::string::npos) << r.err;
  const struct {
    int leaf;
    double Kt, Kr, NpArea;  // as layout 2 writes them: percent
  } expected[] = {{1, 6, 8, 1.5}, {10, 10, 20, 2}, {2, 5, 10, 0}, {0, 0, 7.5, 0}};
  const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
  for (const auto& e : expected) {
    SCOPED_TRACE(e.leaf);
    int seen = 0;
    for (const CanopyLine& l : lines) {
      if (l.leaf != e.leaf) continue;
      ++seen;
      EXPECT_DOUBLE_EQ(l.Kt, e.Kt);
      EXPECT_DOUBLE_EQ(l.Kr, e.Kr);
      EXPECT_DOUBLE_EQ(l.NpArea, e.NpArea);
    }
    EXPECT_GT(seen, 0);
  }
}

TEST(LeafNames, OpticsByMaterialFollowTheMaterialOfEachFace) {
  const std::string dir = freshFolder("names_material");
  writeFile(dir + "plant.obj",
            "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf_1\nusemtl young\nf 1 2 3\nusemtl old\nf 1 2 3\n");
  writeFile(dir + "optics.csv", "material,Kt,Kr\nyoung,0.02,0.04\nold,0.1,0.12\n");
  const importtest::Run r = importMesh({dir + "plant.obj", "-o", dir + "canopy.txt", "--leaf-from", "leaf_(\\d+)", "--optics",
                            dir + "optics.csv", "--layout", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Kt, 0.02);  // layout 4: fractions
  EXPECT_EQ(lines[0].Kr, 0.04);
  EXPECT_EQ(lines[1].Kt, 0.1);
  EXPECT_EQ(lines[1].Kr, 0.12);
  // One leaf number of two optics cannot be told apart by KtList and KrList.
  EXPECT_NE(r.err.find("1 leaf number has facets of different optics"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("KtList 0 0.02\nKrList 0 0.04\n"), std::string::npos) << r.out;
}
