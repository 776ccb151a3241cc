// Files in other units and with y up land in the model's frame: cm, +z up,
// with every facet's front face kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/ImportTestSupport.h"

using namespace importtest;

namespace {

// A 0.1 x 0.2 m leaf lying flat 0.5 m above the ground of a y-up file,
// counter-clockwise seen from above (+y): (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
const char* const kYUpObj =
    "v 0 0.5 0\nv 0 0.5 0.1\nv 0.2 0.5 0\ng leaf_1\nf 1 2 3\n";

}  // namespace

TEST(MeshFrame, AYUpFileInMetresBecomesZUpInCentimetres) {
  const std::string dir = freshFolder("frame");
  writeFile(dir + "leaf.obj", kYUpObj);
  const importtest::Run r = importMesh({dir + "leaf.obj", "-o", dir + "canopy.txt", "--units", "m", "--up", "y"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
  ASSERT_EQ(lines.size(), 1u);
  // (x, y, z) -> (x, -z, y), in cm.
  const double expected[9] = {0, 0, 50, 0, -10, 50, 20, 0, 50};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(lines[0].v[k], expected[k]) << k;
  double n[3];
  lines[0].normal(n);
  EXPECT_EQ(n[2], 1);  // up in the file is up in the canopy: the front face is kept
  EXPECT_NEAR(lines[0].area(), 100, 1e-12);
}

TEST(MeshFrame, UnitsScaleEveryLengthToCentimetres) {
  const struct {
    const char* unit;
    double height;  // of the leaf, cm
  } cases[] = {{"m", 50}, {"cm", 0.5}, {"mm", 0.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string dir = freshFolder("units");
    writeFile(dir + "leaf.obj", kYUpObj);
    const importtest::Run r = importMesh({dir + "leaf.obj", "-o", dir + "canopy.txt", "--units", c.unit, "--up", "y"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].v[2], c.height);
  }
}

TEST(MeshFrame, ASizeThatSuggestsAnotherUnitIsPointedOutUnlessTheUnitIsGiven) {
  // The 0.2 cm leaf is smaller than any plant, unit given or not; a 1.5 cm
  // one is told only when the unit was left to its default.
  const struct {
    const char* name;
    const char* obj;
    std::vector<std::string> units;
    std::vector<const char*> told;  // fragments of the warning; none: no warning at all
  } cases[] = {
      {"0.2 cm, no unit", kYUpObj, {}, {"read as centimetres, the canopy is only 0.2 cm across", "--units m"}},
      {"0.2 cm, said to be cm", kYUpObj, {"--units", "cm"},
       {"read as centimetres, the canopy is only 0.2 cm across (0 cm tall), smaller than any plant", "--units m",
        "--up"}},
      {"1.5 cm, no unit", "v 0 0 0\nv 1.5 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n", {},
       {"read as centimetres, the canopy is only 1.5 cm across: is the file in metres (--units m)?"}},
      {"1.5 cm, said to be cm", "v 0 0 0\nv 1.5 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n", {"--units", "cm"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("unit_hint");
    writeFile(dir + "leaf.obj", c.obj);
    std::vector<std::string> args = {dir + "leaf.obj", "-o", dir + "canopy.txt", "--up", "y"};
    args.insert(args.end(), c.units.begin(), c.units.end());
    const importtest::Run r = importMesh(args);
    EXPECT_EQ(r.status, 0);
    if (c.told.empty()) {
      EXPECT_EQ(r.err, "");
    }
    for (const char* fragment : c.told) {
      EXPECT_NE(r.err.find(std::string("warning: ") + dir + "leaf.obj: "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(fragment), std::string::npos) << r.err;
    }
  }
}

TEST(MeshFrame, AGltfNodeIsPlacedByItsTransformAndTheFileIsReadAsYUpMetres) {
  // One triangle in the node's frame, lifted 0.5 m along the file's up (+y)
  // by the node; counter-clockwise seen from +y.
  const std::string dir = freshFolder("gltf_frame");
  writeFile(dir + "leaf.bin", float32(0) + float32(0) + float32(0) + float32(0) + float32(0) + float32(0.1f) +
                                  float32(0.2f) + float32(0) + float32(0));
  writeFile(dir + "leaf.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "leaf_7", "mesh": 0, "translation": [0, 0.5, 0]}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "buffers": [{"byteLength": 36, "uri": "leaf.bin"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [0.2, 0, 0.1]}]})");
  const importtest::Run r = importMesh({dir + "leaf.gltf", "-o", dir + "canopy.txt", "--units", "m", "--up", "y", "--leaf-from",
                            "leaf_(\\d+)"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
  ASSERT_EQ(lines.size(), 1u);
  const double expected[9] = {0, 0, 50, 0, -10, 50, 20, 0, 50};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(lines[0].v[k], expected[k]) << k;
  EXPECT_EQ(lines[0].leaf, 7);
  double n[3];
  lines[0].normal(n);
  EXPECT_EQ(n[2], 1);
}

TEST(MeshFrame, AGltfFileWithoutUpAndUnitsIsToldItsFormatsRules) {
  const std::string dir = freshFolder("gltf_hint");
  writeFile(dir + "leaf.bin", float32(0) + float32(0) + float32(0) + float32(1) + float32(0) + float32(0) +
                                  float32(0) + float32(0) + float32(1));
  writeFile(dir + "leaf.gltf", R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"mesh": 0}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "buffers": [{"byteLength": 36, "uri": "leaf.bin"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 0, 1]}]})");
  const importtest::Run r = importMesh({dir + "leaf.gltf", "-o", dir + "canopy.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("give --up y"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("give --units m"), std::string::npos) << r.err;
}
