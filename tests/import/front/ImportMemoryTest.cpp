// A mesh too large for the memory the importer may use stops it with a
// message saying so and what to do, not "std::bad_alloc", and writes
// nothing: before reading, from the elements the file holds, where the
// importer can count them (OBJ, PLY, STL), and when Assimp runs out where it
// cannot (OFF).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "import/meshfiles/MeshMemory.h"
#include "tests/import/ImportTestSupport.h"

namespace {

// A strip of n - 2 triangles over n vertices that scatter in a 100 cm cube,
// so that no triangle is degenerate.
struct Strip {
  // Must be at least 3 to give a face; the writers below put n - 2 into their headers unchecked.
  int n;
  // The coordinates follow from the index alone, so every format describes the same strip. Vertex
  // 12345, for example, lies at (45, 23, 4).
  double x(int i) const { return i % 100; }
  double y(int i) const { return i / 100 % 100; }
  double z(int i) const { return i % 7; }
};

// OBJ counts vertices from 1, so the last face starts at n - 2 and ends at n.
std::string objStrip(const Strip& s) {
  std::string obj;
  for (int i = 0; i < s.n; ++i) {
    obj += "v " + std::to_string(s.x(i)) + " " + std::to_string(s.y(i)) + " " + std::to_string(s.z(i)) + "\n";
  }
  // An OBJ group applies to the elements after it, so this line has to come before the faces.
  obj += "g leaf_1\n";
  for (int i = 1; i + 2 <= s.n; ++i) obj += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
  return obj;
}

// The header gives the vertices, faces and edges, with the edges left at 0. Indices start at 0
// here, and each face line begins with its number of corners.
std::string offStrip(const Strip& s) {
  std::string off = "OFF\n" + std::to_string(s.n) + " " + std::to_string(s.n - 2) + " 0\n";
  for (int i = 0; i < s.n; ++i) {
    off += std::to_string(s.x(i)) + " " + std::to_string(s.y(i)) + " " + std::to_string(s.z(i)) + "\n";
  }
  for (int i = 0; i + 2 < s.n; ++i) off += "3 " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
  return off;
}

// Appends the value's bytes in the host's order, which matches the little-endian PLY and STL
// layouts on a little-endian host. The width written is that of T, so callers cast to the exact
// type the format asks for.
template <typename T>
void append(std::string& bytes, T value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  bytes.append(raw, sizeof value);
}

// The bytes must agree with the types the header declares: three floats, 12 bytes, per vertex, and
// a one-byte count with three 32-bit indices, 13 bytes, per face.
std::string plyStrip(const Strip& s) {
  std::string ply = "ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(s.n) +
                    "\nproperty float x\nproperty float y\nproperty float z\nelement face " + std::to_string(s.n - 2) +
                    "\nproperty list uchar int vertex_indices\nend_header\n";
  for (int i = 0; i < s.n; ++i) {
    append(ply, static_cast<float>(s.x(i)));
    append(ply, static_cast<float>(s.y(i)));
    append(ply, static_cast<float>(s.z(i)));
  }
  for (int i = 0; i + 2 < s.n; ++i) {
    append(ply, static_cast<std::uint8_t>(3));
    for (int k = 0; k < 3; ++k) append(ply, static_cast<std::int32_t>(i + k));
  }
  return ply;
}

// Binary STL is an 80-byte header, a 32-bit facet count and 50 bytes per facet: twelve floats and
// a 16-bit attribute. It shares no vertices, so n = 12 gives 10 facets and 30 vertices.
std::string stlStrip(const Strip& s) {
  std::string stl(80, ' ');
  append(stl, static_cast<std::uint32_t>(s.n - 2));
  for (int i = 0; i + 2 < s.n; ++i) {
    for (int k = 0; k < 12; ++k) {
      // For k from 3 to 11 the division picks the corner and k % 3 the axis: k = 7 gives vertex i
      // + 1 and its y. For k below 3 the value of v is not used.
      const int v = i + (k - 3) / 3;  // the normal (0 0 0), then the three corners
      append(stl, static_cast<float>(k < 3 ? 0 : k % 3 == 0 ? s.x(v) : k % 3 == 1 ? s.y(v) : s.z(v)));
    }
    append(stl, static_cast<std::uint16_t>(0));
  }
  return stl;
}

// The exit status of the shell, which is that of the importer as its last command, and what the
// importer wrote to standard error.
struct Outcome {
  int status;
  std::string err;
};

// `canopyps-import mesh FILE -o canopy.txt --units cm` in a shell limited
// to `kib` KiB of address space.
Outcome importUnderLimit(const std::string& dir, const std::string& file, int kib) {
  // The limit is set in the child shell, so it binds the importer but not the test process, which
  // holds the large meshes itself.
  const std::string command = "ulimit -v " + std::to_string(kib) + "; " + std::string(CANOPYPS_IMPORT_BIN) +
                              " mesh '" + dir + file + "' -o '" + dir + "canopy.txt' --units cm > /dev/null 2> '" + dir +
                              "err.txt'";
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  // The exit status read below has a meaning only if the shell ended normally rather than by a
  // signal.
  EXPECT_TRUE(WIFEXITED(raw));
  return {WEXITSTATUS(raw), importtest::readFile(dir + "err.txt")};
}

}  // namespace

// A polygon counts as its corners less two: in the first case 1 + 2 + 3 = 6 triangles. Only v
// lines count as vertices, indented ones too, but not vn, vt or the one in the comment. For a
// format that isn't counted, known is false and both numbers stay 0.
TEST(ImportMemory, TheElementsOfAMeshFileAreCountedWithoutReadingIt) {
  const struct {
    const char* name;
    const char* file;
    std::string text;
    bool known;
    double triangles, vertices;
  } cases[] = {
      {"OBJ: a triangle, a quad and a pentagon", "a.obj",
       "# v 1 2 3 in a comment\nv 0 0 0\nv 1 0 0\n  v 1 1 0\nv 0 1 0\nv 0 2 0\nvn 0 0 1\nvt 0 0\n"
       "f 1 2 3\nf 1/1 2/1 3/1 4/1\n\tf 1 2 3 4 5\nl 1 2\n",
       true, 6, 5},
      {"OBJ in capitals", "A.OBJ", "v 0 0 0\nf 1 1 1\n", true, 1, 1},
      {"PLY: its header's counts", "a.ply",
       "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
       "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       true, 1, 3},
      {"binary STL", "a.stl", stlStrip({12}), true, 10, 30},
      {"ASCII STL", "b.stl",
       "solid s\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n  endloop\n"
       " endfacet\nendsolid s\n",
       true, 1, 3},
      {"a format it does not count", "a.off", offStrip({4}), false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = importtest::freshFolder("mesh_counts");
    importtest::writeFile(dir + c.file, c.text);
    const canopyimport::MeshCounts counts = canopyimport::countMeshElements(dir + c.file);
    EXPECT_EQ(counts.known, c.known);
    EXPECT_EQ(counts.triangles, c.triangles);
    EXPECT_EQ(counts.vertices, c.vertices);
  }
}

TEST(ImportMemory, AMeshBeyondTheMemoryLimitSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a memory limit cannot hold a sanitizer's shadow memory";
#endif
  // 150 000 vertices in a strip of faces, beyond 60 MB of address space
  // once read; 2 000 fit.
  const Strip big{150000}, small{2000};
  const struct {
    const char* file;
    std::string bytes;
    // A fragment of the message; those with an estimate stop before the limit itself, so its
    // wording is left open.
    const char* told;  // nullptr: imported
  } cases[] = {
      {"big.obj", objStrip(big),
       "big.obj: importing the mesh needs about 0.0647 GB (149998 triangles and 150000 vertices), more than the "},
      {"big.ply", plyStrip(big),
       "big.ply: importing the mesh needs about 0.0607 GB (149998 triangles and 150000 vertices), more than the "},
      {"big.stl", stlStrip(big),
       "big.stl: importing the mesh needs about 0.0765 GB (149998 triangles and 449994 vertices), more than the "},
      // Assimp's own failure, in its error text or as bad_alloc.
      {"big.off", offStrip(big), "out of memory"},
      {"small.obj", objStrip(small), nullptr},
      {"small.ply", plyStrip(small), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The check on canopy.txt at the end relies on a folder that holds none from the case before.
    const std::string dir = importtest::freshFolder("import_memory");
    importtest::writeFile(dir + c.file, c.bytes);
    // 60000 KiB is 61.44 million bytes of address space, which has to hold the program itself as
    // well as the mesh.
    const Outcome r = importUnderLimit(dir, c.file, 60000);
    if (c.told == nullptr) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(importtest::fileExists(dir + "canopy.txt"));
      continue;
    }
    // From here on the import must have failed, whether the estimate stopped it beforehand or
    // Assimp ran out while reading; both ways owe the user the same advice and leave no canopy
    // behind.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ulimit -v"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("split it into parts and import each"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
    EXPECT_FALSE(importtest::fileExists(dir + "canopy.txt"));
  }
}
