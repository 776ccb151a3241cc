// The plants of a run: the plant file is read beside the canopy file or
// where the settings name it, each facet takes the plant of its facet line
// (a skipped line keeps its own, so the rest do not shift), and a file that
// does not fit the canopy fails the run with its name and line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/run/CanopyReader.h"
#include "app/settings/RunFailure.h"
#include "shared/Log.h"
#include "tests/app/RunProgram.h"
#include "tests/app/aggregates/CsvFile.h"

namespace {

// Ends in a slash, as the folders passed to the helpers below must: file names are simply appended
// to them.
const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";
// One complete facet line with its newline, so joining copies gives a canopy of that many facet
// lines.
const std::string kLine = "0 0 0 1 0 0 0 1 0 3 5 0.5 0 0.05 0.1 1\n";

// Writes the canopy text to disk but hands the plant numbers over already parsed, so the file name
// inside `plants` need not exist and serves only for messages. The log goes into two local streams
// that vanish on return. A RunFailure from import_data passes through to the test.
std::vector<Triangle> readWithPlants(const std::string& dir, const std::string& canopy, const PlantNumbers& plants) {
  writeFile(dir + "canopy.txt", canopy);
  std::ostringstream out, err;
  Log log(out, err);
  return import_data(2, dir + "canopy.txt", 0, 0, InputParameters(), log, 1, &plants);
}

// The small example's 240 facets in two plants of 120 lines.
std::string twoPlants() {
  std::string text = "plant\n";
  // Facets 0 to 119 get plant 1 and 120 to 239 get plant 2. The count must stay equal to the facet
  // lines of the small canopy, or the run fails as a misfit.
  for (int k = 0; k < 240; ++k) text += k < 120 ? "1\n" : "2\n";
  return text;
}

// Builds the positional command of a run on the small example and puts `options` after the
// positions. The result table is `dir`table.txt, with its run record beside it as table.txt.run.
// The hours run from 12 to 12, which keeps each program run to a single hour.
std::vector<std::string> smallRun(const std::string& canopy, const std::string& dir,
                                  const std::vector<std::string>& options) {
  std::vector<std::string> args = {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", canopy, dir + "table.txt",
                                   "0", "0", "2", "0", "12", "12", "1", "1", kSmall + "parameters.txt", "0", "0",
                                   "0", "none", "1", "1", "1", "0"};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

}  // namespace

TEST(PlantFileRun, EachFacetTakesThePlantOfItsLineAndSkippedLinesKeepTheirs) {
  const std::string dir = freshFolder("plants_by_line");
  // Five text lines, of which four count as facet lines and so match the four plant numbers. The
  // second has an x where a number belongs: it yields no facet but still uses up plant 5. The
  // blank line uses up no number, so the last facet gets 7.
  const std::string canopy = kLine + "0 0 0 1 0 0 x 1 0 3 5 0.5 0 0.05 0.1 1\n" + kLine + "\n" + kLine;
  const std::vector<Triangle> facets = readWithPlants(dir, canopy, PlantNumbers{"p.csv", {4, 5, 6, 7}});
  // Stops here on a wrong count, since the checks below index three facets.
  ASSERT_EQ(facets.size(), 3u);
  EXPECT_EQ(facets[0].plant, 4);
  EXPECT_EQ(facets[1].plant, 6) << "the skipped second line keeps plant 5";
  EXPECT_EQ(facets[2].plant, 7) << "the blank line is no facet line";
}

TEST(PlantFileRun, APlantFileThatDoesNotFitTheCanopyFailsTheRun) {
  const std::string dir = freshFolder("plants_misfit");
  // One number too few and one too many for the two facet lines. The single number also tests the
  // singular "plant number" in the message.
  for (const std::vector<int>& plants : {std::vector<int>{1}, std::vector<int>{1, 1, 1}}) {
    try {
      readWithPlants(dir, kLine + kLine, PlantNumbers{"p.csv", plants});
      // Reached only when no RunFailure was thrown. Without it, a reader that accepts a wrong
      // count would pass unnoticed.
      ADD_FAILURE() << "read " << plants.size() << " plants for 2 lines";
    } catch (const RunFailure& f) {
      EXPECT_EQ(f.status(), 2);
      EXPECT_EQ(std::string(f.what()), "p.csv: gives " + std::to_string(plants.size()) +
                                           (plants.size() == 1 ? " plant number" : " plant numbers") +
                                           ", but the canopy model file '" + dir +
                                           "canopy.txt' has 2 facet lines: a plant file gives one plant per facet line");
    }
  }
}

TEST(PlantFileRun, TheFileBesideTheCanopyIsReadAndANamedOneInstead) {
  const std::string dir = freshFolder("plants_beside");
  writeFile(dir + "canopy.txt", readFile(kSmall + "canopy.txt"));

  // None: the canopy is one plant.
  ProgramRun run = runProgram(smallRun(dir + "canopy.txt", dir, {"--plants", dir + "plants.csv"}));
  // A failed run ends the test here with its error text, before its output files are read.
  ASSERT_EQ(run.status, 0) << run.err;
  // The plants output has one row per plant, so its row count tells which plant numbers the run
  // used: 1, 2 and 3 in the three steps of this test.
  EXPECT_EQ(readCsvFile(dir + "plants.csv").rows.size(), 1u);
  EXPECT_NE(readFile(dir + "table.txt.run").find("plant_file\tnone: one plant\n"), std::string::npos);

  // Beside the canopy: read without being named.
  writeFile(dir + "canopy.plants.csv", twoPlants());
  // The options are those of the first run. Only the new file, named canopy.plants.csv after
  // canopy.txt, can turn one row into two.
  run = runProgram(smallRun(dir + "canopy.txt", dir, {"--plants", dir + "plants.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const CsvFile plants = readCsvFile(dir + "plants.csv");
  ASSERT_EQ(plants.rows.size(), 2u);
  // Rows count from 0, so this is the second plant.
  EXPECT_EQ(plants.text(1, "plant"), "2");
  EXPECT_NE(readFile(dir + "table.txt.run").find("plant_file\t" + dir + "canopy.plants.csv\n"), std::string::npos);

  // Named: that one, not the one beside.
  std::string three = "plant\n";
  // Deals the facets out in turn as 1, 2, 3, 1 and so on, 80 to each plant. The file beside the
  // canopy is still there with two plants, so three rows can only come from the named file.
  for (int k = 0; k < 240; ++k) three += std::to_string(k % 3 + 1) + "\n";
  writeFile(dir + "three.csv", three);
  run = runProgram(smallRun(dir + "canopy.txt", dir, {"--plants", dir + "plants.csv", "--plant-file", dir + "three.csv"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readCsvFile(dir + "plants.csv").rows.size(), 3u);
}

TEST(PlantFileRun, ABrokenPlantFileFailsWithItsLineAndNoOutputReplacesIt) {
  const std::string dir = freshFolder("plants_broken");
  writeFile(dir + "plants.csv", "plant\n1\nseven\n");
  ProgramRun run = runProgram(smallRun(kSmall + "canopy.txt", dir, {"--plant-file", dir + "plants.csv"}));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "canopyps: " + dir + "plants.csv:3: expected a whole plant number from 1 to 1000000000, found "
                                          "'seven'\n");
  EXPECT_FALSE(fileExists(dir + "table.txt"));

  run = runProgram(smallRun(kSmall + "canopy.txt", dir, {"--plant-file", dir + "none.csv"}));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot open plant file '" + dir + "none.csv'"), std::string::npos) << run.err;

  // The plant file is an input: no output may replace it.
  run = runProgram(smallRun(kSmall + "canopy.txt", dir, {"--plant-file", dir + "plants.csv", "--leaves", dir + "plants.csv"}));
  // The file still holds its bad third line, so status 1 with this message also shows that the
  // name clash is reported ahead of the file's contents.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the leaves file (--leaves) '" + dir + "plants.csv' is the plant file (--plant-file): an output must not replace an input"),
            std::string::npos)
      << run.err;
}
