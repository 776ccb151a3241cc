// canopyps-view web on the hand-made table: the page it writes holds the
// table's hours, the record's box and the light by kind of a long table;
// what it cannot do it refuses with a reason. (What the page shows is
// tested in a browser: tests/web.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/front/ViewerRun.h"
#include "viewer/web/PageShell.h"

namespace {

// What one run leaves to check: the exit status and the text of the error stream. Standard output
// has no place here because web() itself expects it to be empty.
struct Result {
  int status;
  std::string err;
};

// Runs the command inside the test process. The arguments are taken by value, so "web" can be put
// in front of them without changing the caller's list.
Result web(std::vector<std::string> args) {
  args.insert(args.begin(), "web");
  std::ostringstream out, err;
  const int status = viewer::runViewer(args, out, err);
  EXPECT_EQ(out.str(), "");
  return Result{status, err.str()};
}

// Reads in binary, so the page is compared byte for byte. A file that cannot be opened gives an
// empty text, and every search for a part in it then fails.
std::string text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream t;
  t << file.rdbuf();
  return t.str();
}

// The table and its record in a fresh folder, and a long table of its run.
struct Folder {
  std::string dir, table, longTable;

  // The test's name and the process id keep folders of different tests and of parallel runs apart.
  // An old folder has to go first, because copy_file throws when its target exists.
  explicit Folder(const std::string& name) {
    dir = testing::TempDir() + "canopyps_web_" + name + "_" + std::to_string(getpid()) + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    table = dir + "t.txt";
    longTable = dir + "t_long.csv";
    std::filesystem::copy_file(viewertest::dataFile(viewertest::kThreeFacets), table);
    // The record lies beside the table under the table's name plus ".run". The runs below give no
    // --box, so the box they show comes from this copy.
    std::filesystem::copy_file(viewertest::dataFile(viewertest::kThreeFacetsRecord), table + ".run");
    // Light here is per facet, not per area: facet 1 at 10 h takes 0.08 + 0.02 = 0.10 umol/s on 2
    // cm2, which is 0.10 / 2e-4 = 500 umol m-2 s-1, its PPFD in the wide table. The stream is a
    // temporary, so the file is closed and complete when this statement ends.
    std::ofstream(longTable) << "facet,leaf,hour,area_cm2,direct_front_umol_s,direct_back_umol_s,"
                                "diffuse_front_umol_s,diffuse_back_umol_s,scattered_front_umol_s,"
                                "scattered_back_umol_s\n"
                                "1,1,10,2.0000,0.08,0,0.02,0,0,0\n1,1,12,2.0000,0.16,0,0.04,0,0,0\n"
                                "2,2,10,4.0000,0.03,0.01,0,0,0,0\n2,2,12,4.0000,0.06,0.02,0,0,0,0\n"
                                "3,0,10,1.0000,0.02,0,0.01,0,0,0\n3,0,12,1.0000,0.04,0,0.02,0,0,0\n";
  }
};

bool holds(const std::string& page, const std::string& part) { return page.find(part) != std::string::npos; }

}  // namespace

TEST(WebCommand, ThePageHoldsTheTablesHoursTheRecordsBoxAndTheLightByKind) {
  const Folder f("page");
  const Result plain = web({f.table, "-o", f.dir + "plain.html"});
  // A build without the page shell can only refuse, with status 2 and the reason; nothing further
  // can be checked there.
  if (!viewer::havePageShell()) {
    EXPECT_EQ(plain.status, 2);
    EXPECT_TRUE(holds(plain.err, "built without its web page: node and npm were not found")) << plain.err;
    return;
  }
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "canopyps-view: wrote " + f.dir + "plain.html\n");
  const std::string page = text(f.dir + "plain.html");
  EXPECT_TRUE(holds(page, "<meta charset=\"windows-1252\">"));
  // initialHour is an index into hours, so 1 stands for 12 h when no --hour is given. The ground
  // of 10 x 10 cm is 100 cm2, written as 0.01 m2. The height 0 to 6 comes from the record, which
  // holds no light above the canopy, hence the null for incident.
  for (const char* part : {"\"title\":\"t.txt\"", "\"facetCount\":3", "\"hours\":[10,12]", "\"hourLabels\":[\"10\",\"12\"]",
                           "\"initialHour\":1", "\"initialQuantity\":\"PPFD\"",
                           "\"box\":{\"minX\":0,\"maxX\":10,\"minY\":0,\"maxY\":10,\"minZ\":0,\"maxZ\":6}",
                           "\"incident\":null", "\"groundArea\":0.01", "\"absorbedPPFD\":[", "\"key\":\"RbcLim\""}) {
    EXPECT_TRUE(holds(page, part)) << part;
  }
  // Without a long table the page must offer no light by kind and carry no facet numbers.
  EXPECT_FALSE(holds(page, "\"key\":\"direct\""));
  EXPECT_FALSE(holds(page, "\"number\":"));

  // The same table with its long table: hour 10 is given as a value and must come out as index 0,
  // and the column scattered is now a quantity to start with.
  const Result light = web({f.table, "--long", f.longTable, "--hour", "10", "--column", "scattered",
                            "-o", f.dir + "light.html"});
  ASSERT_EQ(light.status, 0) << light.err;
  const std::string withLight = text(f.dir + "light.html");
  for (const char* part : {"\"initialHour\":0", "\"initialQuantity\":\"scattered\"", "\"key\":\"direct\"",
                           "\"parts\":[\"scatteredFront\",\"scatteredBack\"]", "\"number\":{", "\"directBack\":["}) {
    EXPECT_TRUE(holds(withLight, part)) << part;
  }
}

TEST(WebCommand, WhatItCannotDoIsRefusedWithAReason) {
  const Folder f("refused");
  // A copy of the table without its record, so that the box is the one thing lacking.
  const std::string tableOnly = f.dir + "alone.txt";
  std::filesystem::copy_file(f.table, tableOnly);
  std::ofstream(f.dir + "other_long.csv") << "facet,leaf,hour,area_cm2,direct_front_umol_s,direct_back_umol_s,"
                                              "diffuse_front_umol_s,diffuse_back_umol_s,scattered_front_umol_s,"
                                              "scattered_back_umol_s\n1,7,10,2.0000,0,0,0,0,0,0\n";
  // Status 1 is for a request the command line gets wrong, status 2 for a long table that cannot
  // be opened or does not fit. The short -o and the long --out count as one option, so giving both
  // is giving it twice.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string reason;
  } cases[] = {
      {{f.table, "--column", "direct"}, 1, "--column direct: the light by kind needs the run's long table, --long"},
      {{f.table, "--column", "shade"}, 1, "unknown quantity 'shade'; expected PPFD, A, Tleaf, gs, Ci, Isat or RbcLim "
                                         "(or direct, diffuse, scattered with --long)"},
      {{f.table, "--range", "0", "1"}, 1, "web takes no --range"},
      {{f.table, "-o", "a.html", "--out", "b.html"}, 1, "option --out given twice"},
      {{f.table, "--hour", "11"}, 1, "holds no hour 11; its hours are 10 12"},
      {{tableOnly}, 1, "web needs --box MIN_X MAX_X MIN_Y MAX_Y"},
      {{f.table, "-o", f.table}, 1, "is the input"},
      {{f.table, "--long", f.dir + "other_long.csv", "-o", f.dir + "x.html"}, 2, "other_long.csv:2: leaf 7 where the "
                                                                                "facet table has leaf 1"},
      {{f.table, "--long", f.dir + "missing.csv", "-o", f.dir + "x.html"}, 2, "missing.csv: cannot open a long table"},
  };
  for (const auto& c : cases) {
    // Nothing here asks whether the page shell was built, so each refusal has to come out the same
    // in a build without it.
    const Result r = web(c.args);
    EXPECT_EQ(r.status, c.status) << c.reason;
    EXPECT_TRUE(holds(r.err, c.reason)) << "expected: " << c.reason << "\ngot: " << r.err;
  }
  // Both runs with a bad long table named x.html as their output; a refused run must not leave a
  // page behind.
  EXPECT_FALSE(std::filesystem::exists(f.dir + "x.html"));
  // Calls runViewer directly, since web() would put its own command in front of "facets".
  std::vector<std::string> facetsLong = {"facets", f.table, "--long", f.longTable};
  std::ostringstream out, err;
  EXPECT_EQ(viewer::runViewer(facetsLong, out, err), 1);
  EXPECT_TRUE(holds(err.str(), "facets takes no --long")) << err.str();
}
