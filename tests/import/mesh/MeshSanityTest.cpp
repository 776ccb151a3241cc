// The import refuses a canopy without leaves and warns about what points to
// another plant than the one meant: a size or shape of a wrong --units or
// --up, and a PLY leaf number left unread.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "import/mesh/MeshSanity.h"
#include "tests/import/ImportTestSupport.h"
#include "viewer/front/ViewerRun.h"

using namespace importtest;

namespace {

// Found from the source folder, which the build passes in, so the tests do not depend on the
// folder they are run from.
const std::string kPlant = std::string(CANOPYPS_SOURCE_DIR) + "/examples/mesh/plant.obj";

// The bundled plant with every coordinate times `factor` (1000: millimetres).
std::string scaledPlant(double factor) {
  // Only lines that begin with v and a space are rewritten; vn and vt lines, groups and faces are
  // copied, so normals and face numbers stay as they were. The new coordinates have six decimals,
  // even at factor 1, and the sizes quoted in the expected warnings are measured on these rounded
  // values.
  std::string out;
  for (const std::string& line : linesOf(readFile(kPlant))) {
    if (line.rfind("v ", 0) != 0) {
      out += line + "\n";
      continue;
    }
    double x = 0, y = 0, z = 0;
    std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z);
    out +=
        "v " + std::to_string(x * factor) + " " + std::to_string(y * factor) + " " + std::to_string(z * factor) + "\n";
  }
  return out;
}

// A bundled canopy (examples/NAME/canopy.txt, cm) as canopyps-view obj
// exports it, every coordinate times `factor`.
std::string exportedExample(const std::string& name, double factor) {
  // The folder is named after the example, and the two exports of one example write the same file.
  // That does no harm, because the text is read back before the function returns.
  const std::string dir = freshFolder("exported_" + name);
  std::ostringstream out, err;
  const int status = viewer::runViewer(
      {"obj", std::string(CANOPYPS_SOURCE_DIR) + "/examples/" + name + "/canopy.txt", "--out", dir + "canopy.obj"}, out,
      err);
  // A function that returns a value cannot use the ASSERT macros of GoogleTest, which return
  // without one, so a failed export is recorded here and the run goes on.
  EXPECT_EQ(status, 0) << err.str();
  std::string obj;
  for (const std::string& line : linesOf(readFile(dir + "canopy.obj"))) {
    double x = 0, y = 0, z = 0;
    // A vertex line without three numbers is copied as it is rather than turned into zeros.
    if (line.rfind("v ", 0) != 0 || std::sscanf(line.c_str(), "v %lf %lf %lf", &x, &y, &z) != 3) {
      obj += line + "\n";
      continue;
    }
    obj += "v " + std::to_string(x * factor) + " " + std::to_string(y * factor) + " " + std::to_string(z * factor) + "\n";
  }
  return obj;
}

// A rectangle of 4 by 2, rising from z 10 to 11, split into two triangles. The two arguments are
// the property's values on the first and the second face, written after the vertex indices in each
// row.
std::string plyWithFaceProperty(const std::string& property, int first, int second) {
  return "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 2\nproperty list uchar int vertex_indices\nproperty int " +
         property + "\nend_header\n0 0 10\n4 0 10\n4 2 11\n0 2 11\n3 0 1 2 " + std::to_string(first) + "\n3 0 2 3 " +
         std::to_string(second) + "\n";
}

// A plant of `height` cm with a stem and `leaves` leaves (groups leaf_1,
// ...), each a rhombus `length` by `width` cm lying level, stepping up the
// stem and turning by a quarter round, in cm with z up.
std::string rhombusPlant(double height, int leaves, double length, double width) {
  // The stem is one upright triangle whose tip is the highest point, so the canopy is exactly
  // `height` tall. It uses vertices 1 to 3.
  std::string obj = "v 0 0 0\nv 2 0 0\nv 1 0 " + std::to_string(height) + "\ng stem\nf 1 2 3\n";
  for (int k = 0; k < leaves; ++k) {
    // The leaves are spaced evenly and stay below the tip: 12 leaves at 300 put the first at 300 /
    // 13 = 23.1 and the last at 276.9.
    const double z = height * (k + 1) / (leaves + 1);
    const double dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    const double ux = dx[k % 4], uy = dy[k % 4];  // along the leaf
    // Places a point given along and across the leaf by turning it to the leaf's direction (ux,
    // uy), with (-uy, ux) as the direction across.
    const auto vertex = [&](double along, double across) {
      return "v " + std::to_string(ux * along - uy * across) + " " + std::to_string(uy * along + ux * across) + " " +
             std::to_string(z) + "\n";
    };
    // Base, side, tip, side. The area is length times width over 2, so a leaf of 80 by 70 cm has
    // the 2800 cm2 that the last size case expects.
    obj += vertex(0, 0) + vertex(length / 2, -width / 2) + vertex(length, 0) + vertex(length / 2, width / 2);
    // OBJ vertices count from 1 and the stem takes three, so leaf k, counted from 0, starts at 4 +
    // 4k: the second leaf uses 8 to 11.
    const int first = 4 + 4 * k;
    // Two triangles that share the line from base to tip, both in one group, so they count as one
    // leaf.
    obj += "g leaf_" + std::to_string(k + 1) + "\nf " + std::to_string(first) + " " + std::to_string(first + 1) + " " +
           std::to_string(first + 2) + "\nf " + std::to_string(first) + " " + std::to_string(first + 2) + " " +
           std::to_string(first + 3) + "\n";
  }
  return obj;
}

// Imports `file` (in `dir`) with `options` after it; the import succeeds
// with the one warning `told` about the file on standard error, or none
// (nullptr).
void expectImportWarning(const std::string& dir, const std::string& file, std::vector<std::string> options,
                         const char* told) {
  // The mesh and the output go in front, so that the options of the case follow them; `options` is
  // a copy and the caller's list is unchanged.
  options.insert(options.begin(), {dir + file, "-o", dir + "canopy.txt"});
  const importtest::Run r = importMesh(options);
  ASSERT_EQ(r.status, 0) << r.err;
  if (told == nullptr) {
    EXPECT_EQ(r.err, "");
  } else {
    // The whole of standard error is compared, so a second warning about the same file fails the
    // case too.
    EXPECT_EQ(r.err, "canopyps-import: warning: " + dir + file + ": " + told + "\n");
  }
}

}  // namespace

// Every case has faces with area, so the refusal comes from their numbers alone: only a number
// above 0 is a leaf, and 0, -2, -3 and -20 are not. The message must say how each name came by its
// number, whether from the built-in organs, --leaf-from, the --organs table or the face property.
TEST(MeshSanity, ACanopyWithoutLeavesIsRefusedNamingItsOrgans) {
  const struct {
    const char* name;
    const char* file;
    std::string text;
    std::vector<std::string> options;
    std::string told;
  } cases[] = {
      {"built-in organs",
       "plant.obj",
       "v 0 0 0\nv 1 0 0\nv 0 0 40\nv 0 1 0\ng stem\nf 1 2 3\nf 1 3 4\ng Pod_1\nf 2 3 4\n",
       {},
       "no facet is a leaf (a leaf number above 0), so the model would find no photosynthesis in it: what is left "
       "matched as organs: 'stem' (2 faces, number 0), 'Pod_1' (1 face, number 0); name the leaves apart from the "
       "organs (the built-in ones: stem, petiole, branch, pod, fruit, flower), or give --organs"},
      {"non-leaf numbers from the names",
       "plant.obj",
       "v 0 0 0\nv 1 0 0\nv 0 0 40\nv 0 1 0\ng leaf_-20\nf 1 2 3\ng leaf_0\nf 1 3 4\n",
       {"--leaf-from", "leaf_(-?\\d+)"},
       "matched as organs: 'leaf_-20' by --leaf-from (1 face, number -20), 'leaf_0' by --leaf-from (1 face, number 0)"},
      {"an organ table that takes the leaves",
       "plant.obj",
       "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf\nf 1 2 3\n",
       {"--organs", "{dir}organs.txt"},
       "'leaf' (1 face, number -3); name the leaves apart from the organs of "},
      {"a face property of non-leaf numbers",
       "plant.ply",
       plyWithFaceProperty("leaf", 0, -2),
       {"--leaf-property", "leaf"},
       "no facet is a leaf (a leaf number above 0), so the model would find no "
       "photosynthesis in it: every face's 'leaf' is 0 or below"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("no_leaves");
    writeFile(dir + c.file, c.text);
    // Written for every case, though only the one with --organs reads it; its one line gives the
    // name leaf the number -3.
    writeFile(dir + "organs.txt", "leaf -3\n");
    std::vector<std::string> args = {dir + c.file, "-o", dir + "canopy.txt"};
    for (const std::string& o : c.options) args.push_back(o == "{dir}organs.txt" ? dir + "organs.txt" : o);
    const importtest::Run r = importMesh(args);
    EXPECT_EQ(r.status, 2);
    // The expected text is put together from the end of the message itself, so this checks only
    // its start: between the program's name with the file's path and `no facet` nothing may stand.
    // The 2 skips the colon and the space. The reason itself is compared next.
    EXPECT_EQ(r.err, "canopyps-import: " + dir + c.file + ": " + r.err.substr(r.err.find(": no facet") + 2)) << r.err;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(fileExists(dir + "canopy.txt"));
  }
}

// Imports one plant with right and wrong readings of its size and direction. Even a wrong reading
// succeeds with status 0, since the importer can only suspect it; what is checked is the single
// line of warning.
TEST(MeshSanity, ASizeOrShapeOfAWrongUnitOrUpAxisIsToldWithBothOptions) {
  // The bundled plant: 47.5 cm tall in metres with y up.
  const struct {
    const char* name;
    // The file's height is 0.475499 in metres. Read as centimetres at factor 1 that is 0.475499
    // cm; at factor 1000 the file is in millimetres, and read as metres it is 475.499 m tall.
    double factor;  // on the file's coordinates
    // Leaving out --up and giving --up z lay the plant down in the same way, but only the first is
    // warned about: an axis that was given counts as meant.
    std::vector<std::string> options;
    const char* told;  // nullptr: no warning
  } cases[] = {
      {"as the example imports it", 1, {"--units", "m", "--up", "y"}, nullptr},
      {"metres taken for centimetres",
       1,
       {"--units", "cm", "--up", "y"},
       "read as centimetres, the canopy is only 0.475499 cm across (0.475499 cm tall), smaller than any plant: is "
       "the file in metres (--units m)? Check --up too: the file's up axis is read as y"},
      {"millimetres taken for metres",
       1000,
       {"--units", "m", "--up", "y"},
       "read as metres, the canopy is 475.499 m tall, taller than a plant of 20 m: is the file in millimetres "
       "(--units mm)? Check --up too: the file's up axis is read as y"},
      {"--up y forgotten",
       1,
       {"--units", "m"},
       "the canopy is 47.5499 cm wide but 23.8804 cm tall, and its leaves face sideways more than up (mean |cos| of "
       "their normals to +z 0.21): is the plant lying on its side? Give the file's up axis with --up"},
      {"lying on its side, and said so", 1, {"--units", "m", "--up", "z"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("plant_size");
    writeFile(dir + "plant.obj", scaledPlant(c.factor));
    std::vector<std::string> args = {dir + "plant.obj", "-o", dir + "canopy.txt", "--leaf-from", "leaf_(\\d+)"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const importtest::Run r = importMesh(args);
    ASSERT_EQ(r.status, 0) << r.err;
    if (c.told == nullptr) {
      EXPECT_EQ(r.err, "");
      // A case without a warning is finished once standard error is known to be empty; the checks
      // below look for text in it.
      continue;
    }
    EXPECT_NE(r.err.find("canopyps-import: warning: " + dir + "plant.obj: " + c.told), std::string::npos) << r.err;
    // Both options have to be named whichever looks wrong, as a size can mislead through the unit
    // or through the axis.
    EXPECT_NE(r.err.find("--units"), std::string::npos);
    EXPECT_NE(r.err.find("--up"), std::string::npos);
    EXPECT_EQ(linesOf(r.err).size(), 1u) << r.err;
  }
}

// The counterpart of the plant on its side: a stand far wider than tall must stay quiet when its
// leaves face up, so width against height alone may not set off the warning.
TEST(MeshSanity, AWideFlatStandWithLeavesFacingUpIsNoPlantOnItsSide) {
  // Two leaves 100 cm apart, 2 cm above the ground, facing up: a plot, read
  // without --up.
  const std::string dir = freshFolder("flat_stand");
  // The mesh is 104 cm wide and reaches z 3. Each leaf rises 1 over 4, so its normal has a cosine
  // to +z of 4 / sqrt(17) = 0.97, against the 0.21 quoted for the plant lying down.
  writeFile(dir + "stand.obj",
            "v 0 0 2\nv 4 0 2\nv 0 4 3\nv 100 0 2\nv 104 0 2\nv 100 4 3\n"
            "g leaf_1\nf 1 2 3\ng leaf_2\nf 4 5 6\n");
  const importtest::Run r = importMesh({dir + "stand.obj", "-o", dir + "canopy.txt", "--units", "cm"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// First the test of names by itself, then its effect on an import: the warning appears only if the
// name looks like a leaf number and --leaf-property is not given.
TEST(MeshSanity, APlyFacePropertyThatLooksLikeALeafNumberIsPointedOut) {
  const struct {
    const char* property;
    bool looks;
  } names[] = {{"leaf", true},           {"Leaf_ID", true},  {"leafnumber", true}, {"organ", true}, {"label", true},
               {"semantic_label", true}, {"instance", true}, {"segment_id", true}, {"red", false},  {"nx", false},
               {"quality", false},       {"flags", false}};
  // The names that should match come in mixed case, with suffixes and with a prefix, and the
  // others are ordinary face properties such as colours and normals, for which a warning would be
  // noise.
  for (const auto& n : names) EXPECT_EQ(canopyimport::looksLikeLeafNumber(n.property), n.looks) << n.property;

  const struct {
    const char* name;
    std::string property;
    std::vector<std::string> options;
    const char* told;  // nullptr: no warning
  } cases[] = {
      {"a leaf property left unread",
       "leaf",
       {},
       "its faces carry a property 'leaf', which looks like a leaf number, but only --leaf-property reads one: "
       "without it the file is one object, and every facet (stems too) is leaf 1; give --leaf-property leaf"},
      {"the leaf property read", "leaf", {"--leaf-property", "leaf"}, nullptr},
      {"a property of another kind", "quality", {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("ply_leaf_property");
    // The faces get 1 and 0. Once the property is read, the second face is no leaf but the first
    // still is, so the import succeeds; with both at 0 or below it would be refused for having no
    // leaves.
    writeFile(dir + "plant.ply", plyWithFaceProperty(c.property, 1, 0));
    expectImportWarning(dir, "plant.ply", c.options, c.told);
  }
}

// Height, leaf area and leaf shape have to agree before the units are doubted. Banana blades of
// 250 by 70 have 8750 cm2 on a 4.5 m plant but are long, and taro leaves of 100 by 80 have 4000
// cm2 and are broad but on a plant of 1.5 m, so both stay quiet. Leaves of 80 by 70 at 4 m are
// broad on a tall plant and are reported with only 2800 cm2.
TEST(MeshSanity, BroadLeavesTooLargeForAPlantThatTallPointToTheUnits) {
  // A file in millimetres read as centimetres makes the bundled plant a
  // 4.75 m one, which its height alone does not betray; its leaves of
  // 3667 cm2 do. The bundled examples and tall crops with their own leaves
  // stay quiet.
  const struct {
    const char* name;
    // The factor sets the unit of the file: 1000 turns the bundled plant from metres into
    // millimetres, and 10 does the same for the examples exported in centimetres.
    std::string obj;
    std::vector<std::string> options;
    const char* told;  // nullptr: no warning
  } cases[] = {
      {"the bundled plant as the example imports it", scaledPlant(1), {"--units", "m", "--up", "y"}, nullptr},
      {"the bundled plant in millimetres, read so", scaledPlant(1000), {"--units", "mm", "--up", "y"}, nullptr},
      {"the bundled plant in millimetres read as centimetres",
       scaledPlant(1000),
       {"--units", "cm", "--up", "y"},
       "read as centimetres, the canopy is 4.75499 m tall and its 10 leaves are broad, 3667 cm2 on average (the "
       "largest 5555 cm2), larger than the leaves of any crop that tall (maize, sugarcane and banana bear long "
       "blades): is the file in millimetres (--units mm)?"},
      {"the small example exported", exportedExample("small", 1), {"--units", "cm"}, nullptr},
      {"the soybean example exported", exportedExample("soybean", 1), {"--units", "cm"}, nullptr},
      {"the small example in millimetres read as centimetres",
       exportedExample("small", 10),
       {"--units", "cm"},
       "read as centimetres, the canopy is 4.30499 m tall and its 20 leaves are broad, 3724 cm2 on average (the "
       "largest 5555 cm2), larger than the leaves of any crop that tall (maize, sugarcane and banana bear long "
       "blades): is the file in millimetres (--units mm)?"},
      {"maize, 3 m with leaves of 100 by 10 cm", rhombusPlant(300, 12, 100, 10), {"--units", "cm", "--up", "z"}, nullptr},
      {"sugarcane, 5 m with leaves of 150 by 6 cm", rhombusPlant(500, 10, 150, 6), {"--units", "cm", "--up", "z"},
       nullptr},
      {"banana, 4.5 m with blades of 250 by 70 cm", rhombusPlant(450, 10, 250, 70), {"--units", "cm", "--up", "z"},
       nullptr},
      {"taro, 1.5 m with broad leaves of 100 by 80 cm", rhombusPlant(150, 6, 100, 80), {"--units", "cm", "--up", "z"},
       nullptr},
      {"broad leaves of 80 by 70 cm on a 4 m plant, in metres",
       rhombusPlant(4, 8, 0.8, 0.7),
       {"--units", "m", "--up", "z"},
       "read as metres, the canopy is 4 m tall and its 8 leaves are broad, 2800 cm2 on average (the largest "
       "2800 cm2), larger than the leaves of any crop that tall (maize, sugarcane and banana bear long blades): is "
       "--units right?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshFolder("leaf_size");
    writeFile(dir + "plant.obj", c.obj);
    // Common to all cases, because the warning counts leaves and averages their areas, for which
    // each leaf needs a number of its own. The optional minus lets a name carry a number below 0,
    // which is not a leaf.
    std::vector<std::string> options = {"--leaf-from", "leaf_(-?\\d+)"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    expectImportWarning(dir, "plant.obj", options, c.told);
  }
}
