// canopyps-view obj: a canopy file or a result table as an OBJ mesh, one
// group per leaf number, every facet with its own vertices in its order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/exports/ObjWriter.h"
#include "viewer/front/ViewerRun.h"
#include "viewer/tables/CanopyFile.h"
#include "viewer/tables/ViewerError.h"

namespace {

// The process id keeps test processes running at the same time apart, and the removal first stops
// a file left by an earlier run from passing as this run's output. The path ends in a slash, so
// callers append file names directly.
std::string folder(const std::string& name) {
  const std::string dir = testing::TempDir() + "canopyps_obj_" + name + "_" + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream s;
  s << file.rdbuf();
  return s.str();
}

// Without its comment lines.
std::string body(const std::string& obj) {
  std::istringstream in(obj);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // rfind from position 0 asks whether the line starts with #. getline drops the line end, so it
    // is put back.
    if (line.rfind("#", 0) != 0) out += line + "\n";
  }
  return out;
}

// Standard output is dropped, and err is overwritten on each call, so it holds the messages of the
// last run alone.
int run(const std::vector<std::string>& args, std::string& err) {
  std::ostringstream out, errors;
  const int status = viewer::runViewer(args, out, errors);
  err = errors.str();
  return status;
}

}  // namespace

TEST(ObjExport, ACanopyFileBecomesOneGroupPerLeafNumberInFirstAppearanceOrder) {
  const std::string dir = folder("canopy");
  // Column 10 is the leaf number: 2, 0 and 2. The blank line and the tab among the spaces have to
  // be accepted. The stream is a temporary that closes at the end of the statement, so the file is
  // complete before the run reads it.
  std::ofstream(dir + "canopy.txt") << "0 0 1.5 2 0 1.5 0 2 1.5 2 5 0.5 0.1 5 10 1.2\n"
                                       "\n"
                                       "1 1 0\t3 1 0 1 3 0.25 0 0 0 0 0 7.5 0\n"
                                       "0 0 2 -2 0 2 0 -2 2 2 5 0.5 0.1 5 10 1.2\n";
  std::string err;
  ASSERT_EQ(run({"obj", dir + "canopy.txt", "--out", dir + "plant.obj"}, err), 0) << err;
  // The last facet of the file joins the first under leaf_2, so it is written second and takes
  // vertices 4 to 6, while leaf_0 comes last with 7 to 9. Vertex numbers start at 1 and run on
  // across groups.
  EXPECT_EQ(body(text(dir + "plant.obj")),
            "g leaf_2\n"
            "v 0 0 1.5\nv 2 0 1.5\nv 0 2 1.5\nf 1 2 3\n"
            "v 0 0 2\nv -2 0 2\nv 0 -2 2\nf 4 5 6\n"
            "g leaf_0\n"
            "v 1 1 0\nv 3 1 0\nv 1 3 0.25\nf 7 8 9\n");
  EXPECT_NE(err.find("wrote " + dir + "plant.obj"), std::string::npos);
}

TEST(ObjExport, TheHelpNamesTheCommandAndHowToReadItBack) {
  std::ostringstream out, err;
  EXPECT_EQ(viewer::runViewer({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("canopyps-view obj CANOPY_OR_TABLE [--out FILE.obj]"), std::string::npos);
  EXPECT_NE(out.str().find("--leaf-from 'leaf_(-?\\d+)'"), std::string::npos);
}

TEST(ObjExport, AResultTableGivesTheSameFacetsAsItsCanopy) {
  // The same reader takes a result table or a canopy file; here it is given the result table.
  const viewer::FacetTable table = viewer::readFacetsOrCanopy(viewertest::dataFile(viewertest::kThreeFacets));
  ASSERT_EQ(table.facets.size(), 3u);
  EXPECT_EQ(table.facets[2].leafID, 0);
  std::ostringstream obj;
  viewer::writeObj(obj, table, "three_facets.txt");
  EXPECT_NE(obj.str().find("# canopyps-view obj: 3 facets of three_facets.txt\n"), std::string::npos);
  EXPECT_NE(obj.str().find("g leaf_1\n"), std::string::npos);
  EXPECT_NE(obj.str().find("g leaf_2\n"), std::string::npos);
  // Three facets with three vertices of their own make nine, so the last face must be 7 8 9.
  EXPECT_NE(obj.str().find("f 7 8 9\n"), std::string::npos);
}

TEST(ObjExport, AVertexOnlyCanopyIsAllLeafZero) {
  // Nine coordinates are enough for a facet, and words after them are passed over.
  std::istringstream in("0 0 0 1 0 0 0 1 0\n0 0 1 1 0 1 0 1 1 extra words\n");
  const viewer::FacetTable table = viewer::parseCanopyFile(in, "layout1.txt");
  ASSERT_EQ(table.facets.size(), 2u);
  EXPECT_EQ(table.facets[1].leafID, 0);
  // The file gives no area, so it comes from the vertices: a right triangle with both short sides
  // 1 has 1 · 1 / 2 = 0.5.
  EXPECT_DOUBLE_EQ(table.facets[1].facetS, 0.5);
}

TEST(ObjExport, BadCanopiesAndCommandLinesAreRefused) {
  const struct {
    const char* canopy;
    std::vector<std::string> options;
    int status;
    std::string message;
  } cases[] = {
      {"0 0 0 1 0 0 0 1 0 1 5 0.5 0.1 5 10 1\n0 0 0 1 0 0\n", {}, 2, "canopy.txt:2: expected 16 numbers"},
      {"0 0 0 1 0 0 0 1 0 1.5 5 0.5 0.1 5 10 1\n", {}, 2, "canopy.txt:1: column 10 (leaf number) must be a whole"},
      {"0 0 0 1 0 0 0 1 zero\n", {}, 2, "canopy.txt:1: column 'z3': expected a finite number, found 'zero'"},
      {"\n\n", {}, 2, "canopy.txt: the canopy file holds no facet"},
      {"0 0 0 1 0 0 0 1 0\n", {"--box", "0", "1", "0", "1"}, 1, "obj takes no --box"},
      {"0 0 0 1 0 0 0 1 0\n", {"--hour", "12"}, 1, "obj takes no --hour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string dir = folder("bad");
    std::ofstream(dir + "canopy.txt") << c.canopy;
    std::vector<std::string> args = {"obj", dir + "canopy.txt", "--out", dir + "plant.obj"};
    // The case's options go after a command line that is complete by itself, so they alone cause
    // the refusal in the last two cases.
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::string err;
    EXPECT_EQ(run(args, err), c.status);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // A refused run must not leave an output behind, not even an empty or partial one.
    EXPECT_FALSE(std::filesystem::exists(dir + "plant.obj"));
  }
}
