// The importer's own PLY reader, for leaf numbers stored per face: the same
// mesh in ASCII, little- and big-endian binary gives the same triangles.

#include <gtest/gtest.h>

#include <cstring>

#include "import/common/ImportError.h"
#include "import/meshfiles/PlyFaceProperty.h"
#include "tests/import/ImportTestSupport.h"

using namespace importtest;
using canopyimport::MeshSource;

namespace {

// Vertices with a colour between the coordinates, a quad of leaf 3 and a
// triangle of leaf -20, a face property after the leaf, and an element the
// reader has to step over.
std::string header(const char* format) {
  // The odd layout makes a reader work out offsets from the declared types: a vertex is 4 + 1 + 4
  // + 8 = 17 bytes, with y starting at byte 5 and z at byte 9.
  return std::string("ply\nformat ") + format + " 1.0\ncomment made by a test\n"
         "element vertex 4\nproperty float x\nproperty uchar red\nproperty float y\nproperty double z\n"
         "element face 2\nproperty list uchar int vertex_indices\nproperty short leaf\nproperty float quality\n"
         "element edge 1\nproperty int vertex1\nproperty int vertex2\nend_header\n";
}

const float kXY[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

// Reverses the whole string, so it may be given only one value at a time. Two values passed
// together would also change places.
std::string bigEndian(const std::string& littleEndian) { return std::string(littleEndian.rbegin(), littleEndian.rend()); }

// Builds the same mesh in either byte order. Each value is made little-endian first and `word`
// turns it round when `big` is set; single bytes are added as they are.
std::string binary(bool big) {
  auto word = [big](const std::string& le) { return big ? bigEndian(le) : le; };
  // Two's complement in two bytes: -20 becomes EC FF, low byte first, and FF EC once `word` has
  // reversed it.
  auto i16 = [&](int v) { return word(std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}); };
  std::string s = header(big ? "binary_big_endian" : "binary_little_endian");
  for (const auto& v : kXY) {
    double z = 5;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &z, sizeof bits);
    // Low half first makes the eight bytes one little-endian double, which `word` can then reverse
    // as a single value.
    std::string zBytes = uint32(static_cast<std::uint32_t>(bits)) + uint32(static_cast<std::uint32_t>(bits >> 32));
    s += word(float32(v[0])) + '\x7f' + word(float32(v[1])) + word(zBytes);
  }
  // Count, four indices, leaf and quality: 1 + 16 + 2 + 4 = 23 bytes. The triangle below takes 19,
  // so faces have no fixed size and must be read one after another.
  s += '\x04' + word(uint32(0)) + word(uint32(1)) + word(uint32(2)) + word(uint32(3)) + i16(3) + word(float32(1));
  s += '\x03' + word(uint32(0)) + word(uint32(2)) + word(uint32(3)) + i16(-20) + word(float32(1));
  // The single edge, from vertex 0 to vertex 1.
  s += word(uint32(0)) + word(uint32(1));
  return s;
}

std::string ascii() {
  // The values of binary() as text. In "4 0 1 2 3 3 1" the first 4 is the corner count, the second
  // 3 the leaf and the last 1 the quality.
  return header("ascii") + "0 127 0 5\n2 127 0 5\n2 127 1 5\n0 127 1 5\n4 0 1 2 3 3 1\n3 0 2 3 -20 1\n0 1\n";
}

}  // namespace

// The exact comparisons hold because all the numbers are small whole ones, which float and double
// store without rounding.
TEST(PlyFaceProperty, EveryEncodingGivesTheFanTrianglesWithTheirFaceValues) {
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {{"ascii", ascii()}, {"little-endian", binary(false)}, {"big-endian", binary(true)}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    const std::string dir = freshFolder("ply");
    writeFile(dir + "plant.ply", f.bytes);
    ASSERT_TRUE(canopyimport::isPlyFile(dir + "plant.ply"));
    const MeshSource s = canopyimport::readPlyWithFaceProperty(dir + "plant.ply", "leaf");
    ASSERT_EQ(s.triangles.size(), 3u);
    // The quad 0 1 2 3 is cut into (0 1 2) and (0 2 3), keeping its winding.
    const int corners[3][3] = {{0, 1, 2}, {0, 2, 3}, {0, 2, 3}};
    // The leaf number of the quad goes to both of its triangles.
    const double values[3] = {3, 3, -20};
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(s.triangles[t].faceValue, values[t]);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.triangles[t].v[k].x, kXY[corners[t][k]][0]);
        EXPECT_EQ(s.triangles[t].v[k].y, kXY[corners[t][k]][1]);
        EXPECT_EQ(s.triangles[t].v[k].z, 5);
      }
    }
  }
}

// The same file through the whole importer: the facets keep the file's order, and the negative
// number reaches the canopy unchanged.
TEST(PlyFaceProperty, LeafNumbersFromTheFacePropertyReachTheCanopyFile) {
  const std::string dir = freshFolder("ply_leaf");
  writeFile(dir + "plant.ply", binary(false));
  const importtest::Run r = importMesh({dir + "plant.ply", "-o", dir + "canopy.txt", "--leaf-property", "leaf"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<CanopyLine> lines = readCanopy(dir + "canopy.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].leaf, 3);
  EXPECT_EQ(lines[1].leaf, 3);
  EXPECT_EQ(lines[2].leaf, -20);
  EXPECT_EQ(lines[2].Kr, 0);  // -20 absorbs everything
}

TEST(PlyFaceProperty, DamagedFilesAreRefusedNamingTheFileAndTheElement) {
  // A sound header and three vertices, leaving only the face line to each case. With "3 0 1 7 1"
  // the corners are 0, 1 and 7, but the vertices end at 2.
  const std::string start = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                            "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
                            "property float leaf\nend_header\n0 0 0\n1 0 0\n0 1 0\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {start + "3 0 1 7 1\n", "plant.ply: face 1 of 1: vertex index 7 is not one of the 3 vertices before it"},
      {start + "3 0 1\n", "plant.ply: face 1 of 1: the file ends inside the list 'vertex_indices'"},
      {start + "3 0 1 2 x\n", "plant.ply: face 1 of 1: the file ends or holds no number here"},
      {start + "3 0 1 2 1.5\n", "face property 'leaf' is 1.5, not a whole leaf number"},
      {"ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\nend_header\n1\n",
       "plant.ply: the vertex element has no x, y and z properties"},
      {"ply\nformat ascii 2.0 extra\nend_header\n", "plant.ply:2: expected 'format ascii|binary_little_endian"},
      {"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n", "plant.ply:5: the PLY header ends before 'end_header'"},
  };
  // The message is looked for as a part of the error text, so the folder before "plant.ply" does
  // not matter. A refusal has to leave no canopy file behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string dir = freshFolder("ply_bad");
    writeFile(dir + "plant.ply", c.text);
    const importtest::Run r = importMesh({dir + "plant.ply", "-o", dir + "canopy.txt", "--leaf-property", "leaf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(dir + "canopy.txt"));
  }
}
