// One tilted leaf written in every format the importer is meant to read
// comes out as the same two facets: same area, same front face, leaf 1, cm.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/import/ImportTestSupport.h"

using namespace importtest;

namespace {

// A 4 x 2 cm leaf rising 1 cm across its width, counter-clockwise seen from
// above: its front faces up and toward -y.
const float kLeaf[4][3] = {{10, 20, 30}, {14, 20, 30}, {14, 22, 31}, {10, 22, 31}};
// The product is (0, -4, 8), whose length sqrt(16 + 64) is the area of the whole rectangle, about
// 8.94 cm2. Each of the two facets holds half of it.
const double kLeafArea = std::sqrt(80.0);  // |(4, 0, 0) x (0, 2, 1)|
// The same product (0, -4, 8) divided by its length sqrt(80). A mesh read with its corners in the
// reverse order would give the opposite signs.
const double kLeafNormal[3] = {0, -1 / std::sqrt(5.0), 2 / std::sqrt(5.0)};

// std::to_string writes six decimals, which loses nothing here because every coordinate is a whole
// number.
std::string vertexText(int i) {
  return std::to_string(kLeaf[i][0]) + " " + std::to_string(kLeaf[i][1]) + " " + std::to_string(kLeaf[i][2]);
}

// OBJ counts vertices from 1, so the face is 1 2 3 4 where the other formats have 0 to 3. The
// unused folder parameter lets the function fit Format::write.
std::string obj(const std::string&) {
  std::string s = "# a leaf\n";
  for (int i = 0; i < 4; ++i) s += "v " + vertexText(i) + "\n";
  return s + "g leaf_1\nf 1 2 3 4\n";
}

// Shared by both PLY writers. The binary one has to follow these types byte for byte: a one-byte
// corner count, then four-byte indices.
std::string plyHeader(const char* format) {
  return std::string("ply\nformat ") + format +
         " 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n";
}

std::string plyAscii(const std::string&) {
  std::string s = plyHeader("ascii");
  for (int i = 0; i < 4; ++i) s += vertexText(i) + "\n";
  return s + "4 0 1 2 3\n";
}

// The body is 4 x 12 bytes of vertices, one count byte and 4 x 4 bytes of indices, 65 in all, with
// no separators.
std::string plyBinary(const std::string&) {
  std::string s = plyHeader("binary_little_endian");
  for (const auto& v : kLeaf) s += float32(v[0]) + float32(v[1]) + float32(v[2]);
  s += '\x04';
  for (std::uint32_t i = 0; i < 4; ++i) s += uint32(i);
  return s;
}

// The leaf cut from corner 0, for the formats that store triangles. Both keep the winding of the
// quad, so both face the same way.
const int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};

// The normals are written as zero, so the front face can only come from the order of the vertices.
std::string stlAscii(const std::string&) {
  std::string s = "solid leaf_1\n";
  for (const auto& t : kTriangles) {
    s += "facet normal 0 0 0\nouter loop\n";
    for (int i : t) s += "vertex " + vertexText(i) + "\n";
    s += "endloop\nendfacet\n";
  }
  return s + "endsolid leaf_1\n";
}

std::string stlBinary(const std::string&) {
  // Binary STL opens with 80 free bytes. They must not begin with "solid", the word that opens an
  // ASCII file.
  std::string s(80, 'b');
  s += uint32(2);
  for (const auto& t : kTriangles) {
    s += float32(0) + float32(0) + float32(0);  // normal: Assimp's to ignore
    for (int i : t) s += float32(kLeaf[i][0]) + float32(kLeaf[i][1]) + float32(kLeaf[i][2]);
    // The two attribute bytes that close each record: 12 + 36 + 2 = 50 bytes per triangle.
    s += std::string(2, '\0');
  }
  return s;
}

// glTF keeps its buffer in a file of its own beside the JSON.
std::string gltf(const std::string& folder) {
  std::string buffer;
  for (const auto& v : kLeaf) buffer += float32(v[0]) + float32(v[1]) + float32(v[2]);
  for (const auto& t : kTriangles) {
    // Each index takes two bytes, low byte first. Six of them make the 12 bytes that follow the 48
    // of the vertices, 60 in all as the JSON declares.
    for (int i : t) buffer += std::string{static_cast<char>(i), '\0'};
  }
  writeFile(folder + "leaf.bin", buffer);
  return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "leaf_1", "mesh": 0}],
  "meshes": [{"name": "leaf", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
  "buffers": [{"byteLength": 60, "uri": "leaf.bin"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 48}, {"buffer": 0, "byteOffset": 48, "byteLength": 12}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
                 "min": [10, 20, 30], "max": [14, 22, 31]},
                {"bufferView": 1, "componentType": 5123, "count": 6, "type": "SCALAR"}]})";
}

// `write` gets the test folder, may put side files there, and returns the content of `file`.
// `options` are added to the importer's arguments.
struct Format {
  const char* name;
  const char* file;
  std::function<std::string(const std::string&)> write;
  std::vector<std::string> options;
};

}  // namespace

TEST(MeshFormats, EveryFormatGivesTheLeafWithItsAreaFrontFaceAndNumber) {
  const Format formats[] = {
      {"OBJ", "leaf.obj", obj, {}},
      {"PLY ASCII", "leaf.ply", plyAscii, {}},
      {"PLY binary", "leaf.ply", plyBinary, {}},
      {"STL ASCII", "leaf.stl", stlAscii, {}},
      {"STL binary", "leaf.stl", stlBinary, {}},
      // The file's axes and units are kept as they are, as --up z --units cm say.
      {"glTF", "leaf.gltf", gltf, {"--up", "z", "--units", "cm"}},
  };
  for (const Format& f : formats) {
    SCOPED_TRACE(f.name);
    const std::string dir = freshFolder("formats");
    writeFile(dir + f.file, f.write(dir));
    std::vector<std::string> args = {dir + f.file, "-o", dir + "canopy.txt"};
    args.insert(args.end(), f.options.begin(), f.options.end());
    const importtest::Run r = importMesh(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(areaOfLeaf(lines, 1), kLeafArea, 1e-9);
    for (const CanopyLine& l : lines) {
      double n[3];
      l.normal(n);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], kLeafNormal[k], 1e-9) << "normal " << k;
      EXPECT_EQ(l.leaf, 1);
      EXPECT_EQ(l.Kt, 5);   // the default optics, in percent for layout 2
      EXPECT_EQ(l.Kr, 10);
      // Steps from corner to corner, so k is an x and k + 2 a z.
      for (int k = 0; k < 9; k += 3) {
        EXPECT_TRUE(l.v[k] == 10 || l.v[k] == 14) << l.v[k];
        EXPECT_TRUE(l.v[k + 2] == 30 || l.v[k + 2] == 31) << l.v[k + 2];
      }
    }
    // The leaf spans 10 to 14, 20 to 22 and 30 to 31: the box adds 1 cm on both sides in x and y,
    // but only at the top in z.
    EXPECT_NE(r.out.find("box (positions 3 to 8 of canopyps): 9 15 19 23 30 32"), std::string::npos) << r.out;
  }
}
