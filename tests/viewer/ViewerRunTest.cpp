/*
 * Runs the viewer's command line in-process, with string streams in place of the terminal, and
 * checks the exit status, the two outputs and the files left on disk. The tests expect status 0
 * for success, 1 for a refused command line and 2 for a file that cannot be read or written. Tests
 * that write take a path of their own from freshFolder and hand it over with --out. The expected
 * totals follow from the three facets described beside kThreeFacets, so changing that table means
 * working them out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ViewerTestData.h"
#include "viewer/ViewerRun.h"

namespace {

struct ViewerResult {
  int status;
  std::string out, err;
};

// Keeps the two streams apart, because the tests look for totals in `out` and for reasons and
// "wrote" notices in `err`.
ViewerResult run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = viewer::runViewer(args, out, err);
  return ViewerResult{status, out.str(), err.str()};
}

// Deletes whatever an earlier run left at the path but does not create the folder. A test that
// puts its own input there must create it first; the others leave that to the command. The process
// id keeps test processes running at the same time apart, while within one process the names must
// differ.
std::string freshFolder(const std::string& name) {
  const std::string dir = testing::TempDir() + "canopyps_view_" + name + "_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  return dir;
}

const std::string kTable = viewertest::dataFile(viewertest::kThreeFacets);

}  // namespace

TEST(ViewerRun, HelpDescribesEveryCommand) {
  const ViewerResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"facets TABLE --box", "totals TABLE", "curves CURVES", "--hour", "--column", "--range",
                           "trapezoid"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

// Each reason is a fragment looked for in the message, so the words around it may change. Asking
// for hour 11 needs the table to be read first, yet it counts as a refused command line (1), not
// as a bad table (2).
TEST(ViewerRun, RefusedCommandLinesExitOneWithAReason) {
  const struct {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{}, "no command given"},
      {{"draw", kTable}, "unknown command 'draw'"},
      {{"facets"}, "facets needs a table to read"},
      {{"facets", kTable}, "facets needs --box"},
      {{"facets", kTable, "--box", "0", "10", "0"}, "--box needs more values"},
      {{"facets", kTable, "--box", "10", "0", "0", "10"}, "MIN_X < MAX_X"},
      {{"facets", kTable, "--box", "0", "10", "0", "ten"}, "--box: expected a number, found 'ten'"},
      {{"facets", kTable, "--box", "0", "10", "0", "10", "--column", "Ci2"}, "unknown quantity 'Ci2'"},
      {{"facets", kTable, "--box", "0", "10", "0", "10", "--hour", "12", "--hour", "10"}, "--hour given twice"},
      {{"facets", kTable, "--box", "0", "10", "0", "10", "--range", "5", "5"}, "LO < HI"},
      {{"facets", kTable, "--box", "0", "10", "0", "10", "--zoom"}, "unknown option '--zoom'"},
      {{"facets", kTable, "--box", "0", "10", "0", "10", "--hour", "11"}, "holds no hour 11; its hours are 10 12"},
      {{"totals", kTable, "--box", "0", "10", "0", "10", "--hour", "12"}, "totals takes no --hour"},
      {{"curves", kTable, "--box", "0", "10", "0", "10"}, "curves takes no --box"},
  };
  for (const auto& c : cases) {
    const ViewerResult r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.reason;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos);
  }
}

TEST(ViewerRun, BadTablesExitTwoNamingTheLine) {
  const std::string dir = freshFolder("bad");
  std::filesystem::create_directories(dir);
  const std::string bad = dir + "/bad.txt";
  std::ofstream(bad) << "PPFD\tA_370CO2\n1\tx\n";
  ViewerResult r = run({"curves", bad, "--out", dir + "/c.svg"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(bad + ":2: column 'A_370CO2': expected a finite number, found 'x'"), std::string::npos) << r.err;
  r = run({"facets", bad, "--box", "0", "1", "0", "1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(bad + ":1: no column 'x1'"), std::string::npos) << r.err;
  r = run({"totals", dir + "/missing.txt", "--box", "0", "1", "0", "1"});
  EXPECT_EQ(r.status, 2);
}

TEST(ViewerRun, FacetsWritesPicturesMeshAndTotalsAndPrintsTheTotals) {
  const std::string dir = freshFolder("facets");
  // Neither `dir` nor "pictures" exists at this point, so the command has to create both levels.
  const ViewerResult r = run({"facets", kTable, "--box", "0", "10", "0", "10", "--out", dir + "/pictures"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without --hour the brightest hour (12) is drawn.
  for (const char* file : {"top_PPFD_12h.svg", "side_PPFD_12h.svg", "facets_PPFD_12h.ply", "totals.tsv", "daily.tsv",
                           "daily_course.svg"}) {
    const std::string path = dir + "/pictures/" + file;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_NE(r.err.find("wrote " + path), std::string::npos);
  }
  // Light: (1000 x 2 + 200 x 4 + 600 x 1) x 1e-4 m2 = 0.34 umol s-1, over 0.01 m2 of ground 34;
  // the non-leaf facet counts. A: (20 x 2 + 5 x 4) x 1e-4 / 0.01 = 0.6. Both leaves are
  // Rubisco-limited, giving 0.0006 m2 and 0. Tleaf is weighted by area: (30 x 2 + 27 x 4) / 6 =
  // 28.
  EXPECT_NE(r.out.find("\n12\t34\t0.6\t0.0006\t0\t28\n"), std::string::npos) << r.out;
  // At hour 10 the light is 17 and A 0.28. Over 7200 s the trapezoid gives (17 + 34) / 2 x 7200 =
  // 183600 umol = 0.1836 mol, and (0.28 + 0.6) / 2 x 7200 = 3168 umol = 0.003168 mol.
  EXPECT_NE(r.out.find("\n10\t12\ttrapezoid\t0.1836\t0.003168\n"), std::string::npos) << r.out;
}

// Hour 10 is not the brightest and Tleaf is not the default quantity, so these names appear only
// if both options take effect.
TEST(ViewerRun, ChosenHourAndColumnNameTheFiles) {
  const std::string dir = freshFolder("hour");
  const ViewerResult r = run({"facets", kTable, "--box", "0", "10", "0", "10", "--hour", "10", "--column", "Tleaf", "--range",
                     "20", "30", "--out", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/top_Tleaf_10h.svg"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/facets_Tleaf_10h.ply"));
}

TEST(ViewerRun, TotalsAloneWritesFilesOnlyWhenAsked) {
  ViewerResult r = run({"totals", kTable, "--box", "0", "10", "0", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.compare(0, 5, "hour\t"), 0);
  // Written files are announced here, so an empty stream means that none was reported.
  EXPECT_EQ(r.err, "");
  const std::string dir = freshFolder("totals");
  r = run({"totals", kTable, "--box", "0", "10", "0", "10", "--out", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/daily_course.svg"));
}

TEST(ViewerRun, CurvesWritesTheChartWhereAsked) {
  const std::string dir = freshFolder("curves");
  std::filesystem::create_directories(dir);
  const ViewerResult r = run({"curves", viewertest::dataFile("curves.txt"), "--out", dir + "/c.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/c.svg"));
  // A missing parent folder is not created for a chart file, unlike the output folder of `facets`.
  EXPECT_EQ(run({"curves", viewertest::dataFile("curves.txt"), "--out", dir + "/no/such/folder/c.svg"}).status, 2);
}

TEST(ViewerRun, TableWithoutHoursHasNothingToDraw) {
  const std::string dir = freshFolder("nohours");
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/t.txt";
  // A header without rows: the facet columns are all there, so the table gets past the
  // missing-column check that stops bad.txt, and what it lacks is any column for an hour.
  std::ofstream(path) << "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tleafID\tleafL\tpos\tSPAD\tKt\tKr\tNpArea\tfacetS\t\t\n";
  const ViewerResult r = run({"facets", path, "--box", "0", "1", "0", "1", "--out", dir});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no hourly columns"), std::string::npos);
}
