/*
 * Drives the viewer through runViewer as a user would from the command line, then checks the exit
 * status, both outputs and the files on disk. Throughout, 0 means success, 1 a command line that
 * is refused and 2 a table, record or output that fails. Tests that write files work in a folder
 * of their own from freshFolder. The last test goes through the ways the simulated box can be
 * known: from --box, from the run record beside the table, or from both when they agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/front/ViewerRun.h"

namespace {

struct ViewerResult {
  int status;
  std::string out, err;
};

ViewerResult run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = viewer::runViewer(args, out, err);
  return ViewerResult{status, out.str(), err.str()};
}

// Clears the folder but does not create it, and the path has no slash at its end. Tests that write
// an input there first create it themselves; the others leave that to the viewer.
std::string freshFolder(const std::string& name) {
  const std::string dir = testing::TempDir() + "canopyps_view_" + name + "_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  return dir;
}

const std::string kTable = viewertest::dataFile(viewertest::kThreeFacets);

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Goes on after the inserted text, so a replacement that contains the searched text does not
  // loop.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

TEST(ViewerRun, HelpDescribesEveryCommand) {
  const ViewerResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"facets TABLE [--box", "totals TABLE", "curves CURVES", "web TABLE [--long", "TABLE.run",
                           "--hour", "--column", "--range", "trapezoid"}) {
    // Only key words are searched, so the wording of the help can change without breaking the
    // test.
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

TEST(ViewerRun, RefusedCommandLinesExitOneWithAReason) {
  // The first faulty argument or missing piece decides the reason. Bounds must be strictly
  // ordered, so --range 5 5 is refused as well. Hour 11 is refused only after the table is read,
  // since the message lists the table's hours, yet it counts as a fault of the command line and
  // gives 1.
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
    // Each refusal also points the user to the help.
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
  // Only the status is checked for a table that does not exist.
  r = run({"totals", dir + "/missing.txt", "--box", "0", "1", "0", "1"});
  EXPECT_EQ(r.status, 2);
}

TEST(ViewerRun, FacetsWritesPicturesMeshAndTotalsAndPrintsTheTotals) {
  const std::string dir = freshFolder("facets");
  // Neither the folder nor its parent exists yet, so the viewer has to create both.
  const ViewerResult r = run({"facets", kTable, "--box", "0", "10", "0", "10", "--out", dir + "/pictures"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Without --hour the brightest hour (12) is drawn.
  for (const char* file : {"top_PPFD_12h.svg", "side_PPFD_12h.svg", "facets_PPFD_12h.ply", "totals.tsv", "daily.tsv",
                           "daily_course.svg"}) {
    const std::string path = dir + "/pictures/" + file;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // Each file written is announced on the error output, which leaves standard output to the
    // totals alone.
    EXPECT_NE(r.err.find("wrote " + path), std::string::npos);
  }
  EXPECT_NE(r.out.find("\n12\t34\t0.6\t0.0006\t0\t28\n"), std::string::npos) << r.out;
  // From hour 10 to hour 12 is 7200 s. 0.1836 is 25.5 · 7200 · 10⁻⁶, where 25.5 is the mean of the
  // 34 in the row above and a 17 at hour 10.
  EXPECT_NE(r.out.find("\n10\t12\ttrapezoid\t0.1836\t0.003168\n"), std::string::npos) << r.out;
}

TEST(ViewerRun, ChosenHourAndColumnNameTheFiles) {
  const std::string dir = freshFolder("hour");
  // Choosing both hour and quantity changes the file names, from top_PPFD_12h to top_Tleaf_10h, so
  // pictures of different choices can lie in one folder.
  const ViewerResult r = run({"facets", kTable, "--box", "0", "10", "0", "10", "--hour", "10", "--column", "Tleaf", "--range",
                     "20", "30", "--out", dir});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/top_Tleaf_10h.svg"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/facets_Tleaf_10h.ply"));
}

TEST(ViewerRun, TotalsAloneWritesFilesOnlyWhenAsked) {
  ViewerResult r = run({"totals", kTable, "--box", "0", "10", "0", "10"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The table starts with its header, with no banner line before it.
  EXPECT_EQ(r.out.compare(0, 5, "hour\t"), 0);
  // With no --out nothing is written, so there is nothing to announce and the error output stays
  // empty.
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
  // Unlike the output folder of facets, the folder of a chart file is not created, so a missing
  // one is a failed write and gives 2.
  EXPECT_EQ(run({"curves", viewertest::dataFile("curves.txt"), "--out", dir + "/no/such/folder/c.svg"}).status, 2);
}

TEST(ViewerRun, TableWithoutHoursHasNothingToDraw) {
  const std::string dir = freshFolder("nohours");
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/t.txt";
  // A header with the fixed columns and two empty names at its end, but no hour and no rows. It
  // gets past the check for x1 that stops other tables, so the run fails for the lack of hours.
  std::ofstream(path) << "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tleafID\tleafL\tpos\tSPAD\tKt\tKr\tNpArea\tfacetS\t\t\n";
  const ViewerResult r = run({"facets", path, "--box", "0", "1", "0", "1", "--out", dir});
  // The command line is in order and the table is at fault, hence 2 and not 1.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("no hourly columns"), std::string::npos);
}

// The hand-made table beside its run record, or without one, or changed
// since the record was written; totals and facets with and without --box.
TEST(ViewerRun, TheBoxComesFromTheRunRecordBesideTheTable) {
  // The totals printed with an explicit box are the yardstick: every successful run below on the
  // unchanged table must print exactly these, also through facets.
  const ViewerResult reference = run({"totals", kTable, "--box", "0", "10", "0", "10"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  const std::string record = fileText(viewertest::dataFile(viewertest::kThreeFacetsRecord));
  // Only the fourth number of the box line is spoiled. Such a record gives 2 even when --box is on
  // the command line, so it is read in either case and is not ignored.
  const std::string brokenRecord = replaced(record, "box_cm\t0 10 0 10 0 6", "box_cm\t0 10 0 ten 0 6");
  // Follows the record's path in a message, in the form path:line.
  const std::string boxLine = ":" + std::to_string(viewertest::kRecordBoxLine);
  const std::vector<std::string> sameBox = {"--box", "0", "10", "0", "10"};
  // States whether the bytes of the table still are those its record was written for.
  enum class Table { AsRecorded, ChangedSince };
  // The boxes are compared as numbers and without tolerance: 0.0 1e1 -0 10.000 equals 0 10 0 10,
  // while 10.000000000000002, the next double above 10, is refused. A record of another table
  // never supplies the box; without --box the run is refused, and with it the run goes on after a
  // warning.
  const struct {
    const char* name;
    std::string record;  // beside the table as TABLE.run; none when empty
    Table table;
    std::vector<std::string> args;  // {table} and {dir} stand for the case's paths, {box} for --box 0 10 0 10
    int status;
    std::string err;  // found in the error output ({record}: the record's path); empty: no error output
  } cases[] = {
      {"record only", record, Table::AsRecorded, {"totals", "{table}"}, 0, ""},
      {"record only, facets", record, Table::AsRecorded, {"facets", "{table}", "--out", "{dir}"}, 0, "wrote {dir}"},
      {"record and the same box written otherwise", record, Table::AsRecorded,
       {"totals", "{table}", "--box", "0.0", "1e1", "-0", "10.000"}, 0, ""},
      {"record and another box", record, Table::AsRecorded, {"totals", "{table}", "--box", "0", "10", "0", "12"}, 1,
       "--box 0 10 0 12 is not the box of the run, 0 10 0 10 ({record}" + boxLine + ")"},
      {"record and a box off in the last digit", record, Table::AsRecorded,
       {"facets", "{table}", "--box", "0", "10.000000000000002", "0", "10"}, 1,
       "--box 0 10.000000000000002 0 10 is not the box of the run, 0 10 0 10"},
      {"no record and no box", "", Table::AsRecorded, {"totals", "{table}"}, 1,
       "totals needs --box MIN_X MAX_X MIN_Y MAX_Y (the simulated box, which the table does not hold): there is no "
       "run record {record} beside the table"},
      {"no record and a box", "", Table::AsRecorded, {"totals", "{table}", "{box}"}, 0, ""},
      {"broken record", brokenRecord, Table::AsRecorded, {"totals", "{table}"}, 2,
       "{record}" + boxLine + ": box_cm: expected a finite number, found 'ten'"},
      {"broken record and a box", brokenRecord, Table::AsRecorded, {"facets", "{table}", "{box}"}, 2,
       "{record}" + boxLine + ": box_cm: expected a finite number, found 'ten'"},
      {"record of the table before it changed", record, Table::ChangedSince, {"totals", "{table}"}, 1,
       "totals needs --box MIN_X MAX_X MIN_Y MAX_Y (the simulated box, which the table does not hold): the run "
       "record {record} belongs to another table"},
      {"record of the table before it changed, and a box", record, Table::ChangedSince, {"totals", "{table}", "{box}"}, 0,
       "warning: the run record {record} belongs to another table (its size or checksum differs"},
  };
  int index = 0;
  for (const auto& c : cases) {
    // The case names hold spaces and commas, so a running number names the folder.
    const std::string dir = freshFolder("record_" + std::to_string(index++));
    std::filesystem::create_directories(dir);
    const std::string table = dir + "/t.txt";
    std::string tableText = fileText(kTable);
    // The length stays the same, so the record can be told apart by the checksum only; a test of
    // the size alone would let this table pass.
    if (c.table == Table::ChangedSince) tableText = replaced(tableText, "500.0", "501.0");  // same size, other bytes
    std::ofstream(table, std::ios::binary) << tableText;
    // The record is found by name: the full table path with .run added, here t.txt.run.
    if (!c.record.empty()) std::ofstream(table + ".run", std::ios::binary) << c.record;

    std::vector<std::string> args;
    for (const std::string& a : c.args) {
      // {box} stands for five arguments, so it can't be filled in by replacing text inside one
      // argument as the paths are.
      if (a == "{box}") {
        args.insert(args.end(), sameBox.begin(), sameBox.end());
      } else {
        args.push_back(replaced(replaced(a, "{table}", table), "{dir}", dir));
      }
    }
    const ViewerResult r = run(args);
    // The expected message gets the same paths, since the folder differs from case to case and
    // from process to process.
    const std::string err = replaced(replaced(c.err, "{record}", table + ".run"), "{dir}", dir);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    // Needs its own branch: an empty text is found in every string, so the search below would pass
    // whatever was printed.
    if (err.empty()) {
      EXPECT_EQ(r.err, "") << c.name;
    } else {
      EXPECT_NE(r.err.find(err), std::string::npos) << c.name << ": expected " << err << "\ngot " << r.err;
    }
    // A changed table may have other totals and a refused run has none, so neither is compared
    // with the reference.
    if (c.status == 0 && c.table == Table::AsRecorded) {
      EXPECT_EQ(r.out, reference.out) << c.name;
    }
  }
}
