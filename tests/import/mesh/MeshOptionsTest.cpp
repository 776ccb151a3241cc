// The command line of `canopyps-import mesh`: its defaults, and the command
// lines it refuses (exit 1) with a reason.

#include <gtest/gtest.h>

#include "import/common/ImportError.h"
#include "import/mesh/MeshOptions.h"
#include "tests/import/ImportTestSupport.h"

using namespace canopyimport;

// Calls the parser directly. No file is created, so the test also relies on parsing not opening
// the mesh it names.
TEST(MeshOptions, DefaultsAreCentimetresZUpLayoutTwoAndNoDepth) {
  const MeshOptions o = parseMeshOptions({"plant.obj", "-o", "canopy.txt"});
  EXPECT_EQ(o.input, "plant.obj");
  EXPECT_EQ(o.output, "canopy.txt");
  EXPECT_EQ(o.unit, LengthUnit::Centimetre);
  EXPECT_EQ(o.up, UpAxis::Z);
  EXPECT_EQ(o.layout, 2);
  EXPECT_EQ(o.depth, MeshOptions::Depth::None);
  EXPECT_FALSE(o.faceUp);
  // A period that was not given stays unset, which differs from any length, as lengths have to be
  // above 0.
  EXPECT_FALSE(o.periodX || o.periodY);
  // Options stand before and after the mesh, and --output replaces -o: the order is free and both
  // spellings set the same field.
  const MeshOptions all = parseMeshOptions({"--units", "mm", "--up", "y", "plant.ply", "--output", "c.txt", "--layout",
                                            "4", "--face-up", "--depth-over-ground", "box", "--period-x", "76.2"});
  EXPECT_EQ(all.unit, LengthUnit::Millimetre);
  EXPECT_EQ(all.up, UpAxis::Y);
  EXPECT_EQ(all.layout, 4);
  EXPECT_TRUE(all.faceUp);
  EXPECT_EQ(all.depth, MeshOptions::Depth::Box);
  EXPECT_EQ(*all.periodX, 76.2);
}

// Covers what the parser alone can refuse: missing arguments, values outside their set or range,
// patterns without a capture group, options that exclude each other, repeated options and unknown
// ones.
TEST(MeshOptions, RefusedCommandLinesSayWhy) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{}, "mesh needs a mesh file to read"},
      {{"a.obj"}, "mesh needs -o CANOPY"},
      {{"a.obj", "b.obj", "-o", "c", "--plant-from", "plant"}, "--plant-from 'plant' has no capture group; put the "
                                                             "plant number in parentheses"},
      {{"a.obj", "-o", "c", "--plant-from", "plant_(\\d"}, "--plant-from 'plant_(\\d' is not a regular expression"},
      {{"a.obj", "-o"}, "-o needs a value"},
      {{"a.obj", "-o", "c", "--units", "inch"}, "--units: expected m, cm or mm, found 'inch'"},
      {{"a.obj", "-o", "c", "--up", "x"}, "--up: expected y or z, found 'x'"},
      {{"a.obj", "-o", "c", "--layout", "3"}, "--layout: expected 2 or 4, found '3'"},
      {{"a.obj", "-o", "c", "--leaf-from", "leaf_\\d+"}, "has no capture group"},
      {{"a.obj", "-o", "c", "--leaf-from", "leaf_(\\d+"}, "is not a regular expression"},
      {{"a.obj", "-o", "c", "--leaf-from", "(\\d+)", "--leaf-property", "leaf"}, "not both"},
      {{"a.obj", "-o", "c", "--depth-over-ground", "-4"}, "expected a length or area above 0, found '-4'"},
      {{"a.obj", "-o", "c", "--period-x", "wide"}, "--period-x: expected a length or area above 0"},
      {{"a.obj", "-o", "c", "--face-up", "--face-up"}, "option --face-up given twice"},
      {{"a.obj", "-o", "c", "--scale", "2"}, "unknown option '--scale'"},
  };
  for (const auto& c : cases) {
    try {
      parseMeshOptions(c.args);
      // Reached only when nothing was thrown. Without it an accepted command line would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const ImportError& e) {
      EXPECT_EQ(e.status(), kExitUsage);
      // A reason may be just a part of the message, so several cases leave out the option's name.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The same refusal through the whole command, which adds the program's name and the pointer to
  // the help. The line also lacks -o, yet the unit is what gets reported: a bad value is told
  // before a missing argument.
  const importtest::Run r = importtest::importMesh({"a.obj", "--units", "feet"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "canopyps-import: --units: expected m, cm or mm, found 'feet'\nTry 'canopyps-import mesh --help'.\n");
}
