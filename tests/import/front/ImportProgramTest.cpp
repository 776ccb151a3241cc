// The built canopyps-import end to end: its commands and help, and bad
// inputs that stop it with one line, exit 2 and no output file.

#include <gtest/gtest.h>

#include "tests/import/ImportTestSupport.h"

using namespace importtest;

namespace {

// The triangle spans 0 to 1 in x and y at z 0, and its only group is leaf_1. Both facts are built
// into expectations below: the box -1 2 -1 2 0 1 lies one unit beyond the mesh on each side and
// above it, and the pattern cases quote the name 'leaf_1' in their messages.
const char* const kLeafObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n";

}  // namespace

// Help is checked by substring, so its wording and layout are free to change, while an option that
// is renamed or dropped fails with the missing word printed.
TEST(ImportProgram, HelpNamesTheCommandsAndEveryMeshOption) {
  const importtest::Run top = runImportProgram({"--help"});
  EXPECT_EQ(top.status, 0);
  for (const char* word : {"mesh IN -o CANOPY", "weather"}) EXPECT_NE(top.out.find(word), std::string::npos) << word;
  const importtest::Run mesh = runImportProgram({"mesh", "--help"});
  EXPECT_EQ(mesh.status, 0);
  // The list is kept by hand, so a word is checked only once it is added here.
  for (const char* word : {"--units", "--up", "--layout", "--leaf-from", "--leaf-property", "--organs", "--optics",
                           "--face-up", "--depth-over-ground", "--period-x", "--period-y", "--box-file", "Exit status"}) {
    EXPECT_NE(mesh.out.find(word), std::string::npos) << word;
  }
}

// A missing or unknown command ends with status 1, apart from the 2 that the bad inputs below must
// give. Scripts that tell a wrong call from a wrong file depend on the two staying distinct.
TEST(ImportProgram, CommandsAreDispatchedAndOthersRefused) {
  const importtest::Run none = runImportProgram({});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("canopyps-import: no command given; expected mesh, plot or weather"), std::string::npos);
  const importtest::Run unknown = runImportProgram({"plants"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("unknown command 'plants'"), std::string::npos);
  // weather is its own command, whatever it makes of no arguments.
  const importtest::Run weather = runImportProgram({"weather"});
  EXPECT_EQ(weather.err.find("unknown command"), std::string::npos) << weather.err;
}

// The successful run, followed through all it leaves behind: the canopy, the box file, the plant
// file and the summary on standard output. The folder is listed in full, so a leftover temporary
// file fails the test as much as a missing output does.
TEST(ImportProgram, AConvertedMeshIsWrittenAndSummarised) {
  const std::string dir = freshFolder("program");
  writeFile(dir + "leaf.obj", kLeafObj);
  const importtest::Run r = runImportProgram({"mesh", dir + "leaf.obj", "-o", dir + "canopy.txt", "--box-file", dir + "box.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // One face in the mesh gives one facet in the canopy.
  EXPECT_EQ(readCanopy(dir + "canopy.txt").size(), 1u);
  EXPECT_EQ(readFile(dir + "box.txt"), "-1 2 -1 2 0 1\n");
  // The summary has to repeat the six numbers of the box file, in the same order, since they are
  // meant to be passed on to canopyps as arguments.
  EXPECT_NE(r.out.find("box (positions 3 to 8 of canopyps): -1 2 -1 2 0 1"), std::string::npos) << r.out;
  // The plant file beside the canopy: one plant, one facet line.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"box.txt", "canopy.plants.csv", "canopy.txt", "leaf.obj"}));
  // No option reads a plant number here, so the only facet belongs to plant 1.
  EXPECT_EQ(readFile(dir + "canopy.plants.csv"), "plant\n1\n");
}

// Each case runs `mesh` on one faulty input in a fresh folder and asks for both the canopy and the
// box file, so that a failure found late, when the mesh has been read already, still has to leave
// neither behind.
TEST(ImportProgram, BadInputsStopWithOneLineAndLeaveNoOutput) {
  // The PLY cases put the fault in a number. Vertices count from 0, so a mesh of 3 has 0 to 2 and
  // index 100000000 is out of range. The claims of 18446744073709551615 items (the largest
  // unsigned 64-bit number) and of 4000000000 vertices (48 GB at three 4-byte floats each) must
  // end in a message about the element. The degenerate face has its corners at x 0, 1 and 2 on one
  // line, hence no area.
  const struct {
    const char* what;
    std::string mesh;  // text of IN; "(none)": no such file
    const char* name;  // of IN
    // An entry that is exactly extra.txt is replaced by its full path in the case's folder; the
    // others are passed on as they stand.
    std::vector<std::string> options;
    // Empty means that no second file is written, which also lowers the number of files expected
    // at the end.
    std::string extra;  // text of a second input, extra.txt, given by the options
    std::string message;
  } cases[] = {
      {"missing mesh", "(none)", "gone.obj", {}, "", "gone.obj: cannot open the mesh file: No such file or directory"},
      {"empty mesh", "", "empty.obj", {}, "", "empty.obj: the mesh file is empty"},
      {"not a mesh", "hello", "notes.xyz", {}, "", "notes.xyz: cannot read the mesh: "},
      {"no faces", "v 0 0 0\nv 1 0 0\nl 1 2\n", "lines.obj", {}, "", "lines.obj: the mesh holds no faces"},
      {"pattern matches nothing", kLeafObj, "leaf.obj", {"--leaf-from", "blatt_(\\d+)"}, "",
       "leaf.obj: --leaf-from 'blatt_(\\d+)' matches none of the names in the file; they are 'leaf_1'"},
      {"capture not a number", kLeafObj, "leaf.obj", {"--leaf-from", "(leaf)_"}, "",
       "leaf.obj: --leaf-from took 'leaf' from the name 'leaf_1', which is not a whole number"},
      {"optics without Kt", kLeafObj, "leaf.obj", {"--optics", "extra.txt"}, "leaf,Kr\n1,0.1\n",
       "extra.txt:1: expected a header with the columns leaf (or material), Kt and Kr"},
      {"optics in percent", kLeafObj, "leaf.obj", {"--optics", "extra.txt"}, "leaf,Kt,Kr\n1,5,10\n",
       "extra.txt:2: Kt 5 is not a fraction between 0 and 1 (for 5 % give 0.05)"},
      {"organ as a leaf", kLeafObj, "leaf.obj", {"--organs", "extra.txt"}, "stem 0\nfruit 3\n",
       "extra.txt:2: organ 'fruit' has number 3; organs take 0 or a negative number"},
      {"PLY without the property", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       "leaf.ply", {"--leaf-property", "leaf"}, "", "leaf.ply: the faces have no property 'leaf'"},
      {"PLY face beyond the vertices", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
       "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n"
       "3 0 1 100000000\n",
       "far.ply", {}, "", "far.ply: face 1 names vertex 100000000 (counting from 0), but its mesh has 3 vertices"},
      {"PLY element count no file holds", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
       "property float y\nproperty float z\nelement junk 18446744073709551615\nelement face 1\n"
       "property list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       "junk.ply", {}, "", "junk.ply: element 'junk' claims 18446744073709551615 items"},
      {"PLY of 4e9 vertices", "ply\nformat binary_little_endian 1.0\nelement vertex 4000000000\nproperty float x\n"
       "property float y\nproperty float z\nend_header\n",
       "huge.ply", {}, "", "huge.ply: element 'vertex' claims 4000000000 items"},
      {"property of no PLY", kLeafObj, "leaf.obj", {"--leaf-property", "leaf"}, "",
       "leaf.obj: --leaf-property reads PLY files"},
      {"only degenerate faces", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n", "line.obj", {}, "",
       "line.obj: no facet is left to write: of its faces 1 degenerate (no area)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = freshFolder("bad");
    // An empty text still creates a file, which is how the empty mesh differs from the missing
    // one.
    if (c.mesh != "(none)") writeFile(dir + c.name, c.mesh);
    std::vector<std::string> args = {"mesh", dir + c.name, "-o", dir + "canopy.txt", "--box-file", dir + "box.txt"};
    for (const std::string& o : c.options) args.push_back(o == "extra.txt" ? dir + o : o);
    if (!c.extra.empty()) writeFile(dir + "extra.txt", c.extra);
    const importtest::Run r = runImportProgram(args);
    EXPECT_EQ(r.status, 2) << r.err;
    const std::vector<std::string> lines = linesOf(r.err);
    // This has to be an assertion that stops the test, because lines[0] is read next and does not
    // exist when standard error is empty.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. It holds for either input, as both lie in this folder.
    EXPECT_EQ(lines[0].rfind("canopyps-import: " + dir, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    EXPECT_FALSE(fileExists(dir + "canopy.txt"));
    EXPECT_FALSE(fileExists(dir + "box.txt"));
    // Only the inputs may remain: none for the missing mesh, one for a mesh alone, two with
    // extra.txt.
    EXPECT_EQ(filesIn(dir).size(), c.mesh == "(none)" ? 0u : (c.extra.empty() ? 1u : 2u)) << "a temporary file is left";
  }
}

// The mesh is good and the fault lies in the output path, whose folders are never created. Status
// 2 therefore covers outputs as well as inputs.
TEST(ImportProgram, AnOutputThatCannotBeWrittenStopsWithItsReason) {
  const std::string dir = freshFolder("unwritable");
  writeFile(dir + "leaf.obj", kLeafObj);
  const importtest::Run r =
      runImportProgram({"mesh", dir + "leaf.obj", "-o", dir + "no/such/folder/canopy.txt", "--units", "cm"});
  EXPECT_EQ(r.status, 2);
  // The whole text is compared, so no warning and no second line may come with the reason.
  EXPECT_EQ(r.err, "canopyps-import: cannot write '" + dir + "no/such/folder/canopy.txt': No such file or directory\n");
}

// Follows the near-infrared columns of an optics table to both places they reach, the file beside
// the canopy and the lists in the summary, and then checks that a table without them produces no
// such file.
TEST(ImportProgram, AnOpticsTableWithTheNearInfraredWritesItBesideTheCanopy) {
  // Leaf 1 has a row, leaf 2 none: its facet gets a green leaf's 0.42, 0.43.
  const std::string dir = freshFolder("nir_optics");
  // The two leaves share an edge: leaf 1 lies level and leaf 2 stands upright on it. They differ
  // in number, which is what the optics table is matched by.
  writeFile(dir + "leaves.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\ng leaf_1\nf 1 2 3\ng leaf_2\nf 1 2 4\n");
  writeFile(dir + "optics.csv", "leaf,Kt,Kr,NirKt,NirKr\n1,0.05,0.1,0.38,0.47\n");
  const importtest::Run r = runImportProgram({"mesh", dir + "leaves.obj", "-o", dir + "canopy.txt", "--units", "cm",
                                              "--optics", dir + "optics.csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  // One row per facet in the order of the faces: leaf 1 with the values of its row, then leaf 2
  // with the defaults.
  EXPECT_EQ(readFile(dir + "canopy.nir.csv"), "NirKt,NirKr\n0.38,0.47\n0.42,0.43\n");
  // Each list has three values for two leaves. Counting from 0, a leaf's number is its place in
  // the list: 0.38 at place 1 for leaf 1, 0.42 at place 2 for leaf 2, and the default again at
  // place 0.
  EXPECT_NE(r.out.find("NirKtList 0.42 0.38 0.42\nNirKrList 0.43 0.47 0.43\n"), std::string::npos) << r.out;
  // Without the columns, no such file.
  writeFile(dir + "optics.csv", "leaf,Kt,Kr\n1,0.05,0.1\n");
  // The second run writes to plain.txt because canopy.nir.csv from the first run is still in the
  // folder and would hide the answer.
  ASSERT_EQ(runImportProgram({"mesh", dir + "leaves.obj", "-o", dir + "plain.txt", "--units", "cm", "--optics",
                              dir + "optics.csv"})
                .status,
            0);
  // The name comes from the output's, with .txt replaced: canopy.txt gave canopy.nir.csv, so
  // plain.txt would give this one.
  EXPECT_FALSE(fileExists(dir + "plain.nir.csv"));
}
