// A canopy that grows through a season: three plots of the bundled plant at
// 3, 6 and 12 plants per m2, each from its first day on (canopy.by_day with
// the box files the importer writes), over 30 days. The season table's leaf
// area index steps where the canopy changes and is the one the importer
// printed; the GNU parallel plan gives the same table; and a day's canopy
// is part of that day's identity, so a changed canopy runs its days again
// and no others.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "import/mesh/MeshCommand.h"
#include "import/plot/PlotCommand.h"
#include "tests/app/RunProgram.h"
#include "tests/app/ServiceSkip.h"
#include "tests/app/seasons/SeasonFixture.h"

namespace {

const std::string kSource = std::string(CANOPYPS_SOURCE_DIR) + "/";

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

// The leaf area index the importer printed.
double printedLeafAreaIndex(const std::string& out) {
  const std::string key = "leaf area index over the box: ";
  const std::size_t at = out.find(key);
  return at == std::string::npos ? -1 : std::strtod(out.c_str() + at + key.size(), nullptr);
}

// The plant of examples/mesh in `dir`, and plots of it at `density` plants
// per m2 as plot<density>.txt with its box file; returns their printed
// leaf area indices.
std::vector<double> plotsIn(const std::string& dir, const std::vector<int>& densities, int seed) {
  std::ostringstream out, err;
  EXPECT_EQ(canopyimport::runMeshImport({kSource + "examples/mesh/plant.obj", "-o", dir + "plant.txt", "--units", "m",
                                         "--up", "y", "--leaf-from", "leaf_(\\d+)", "--optics",
                                         kSource + "examples/mesh/optics.csv"},
                                        out, err),
            0)
      << err.str();
  std::vector<double> lai;
  for (int d : densities) {
    std::ostringstream plotOut, plotErr;
    const std::string name = dir + "plot" + std::to_string(d);
    EXPECT_EQ(canopyimport::runPlotImport({dir + "plant.txt", "-o", name + ".txt", "--box-file", name + "_box.txt",
                                           "--row-spacing", "50", "--density", std::to_string(d), "--rows", "1",
                                           "--plants-per-row", "2", "--turn", "random", "--seed",
                                           std::to_string(seed), "--depth-over-ground", "box"},
                                          plotOut, plotErr),
              0)
        << plotErr.str();
    lai.push_back(printedLeafAreaIndex(plotOut.str()));
  }
  return lai;
}

std::string seasonFile() {
  return "days = {from = 150, to = 179}\n[hours]\nstart = 8\nend = 16\ninterval = 4\n[tracing]\nnd_cm = 2\n"
         "[canopy]\nlayout = 2\n"
         "by_day = { 150 = { file = \"plot3.txt\", box_file = \"plot3_box.txt\" }, "
         "160 = { file = \"plot6.txt\", box_file = \"plot6_box.txt\" }, "
         "170 = { file = \"plot12.txt\", box_file = \"plot12_box.txt\" } }\n"
         "[leaf]\nparameter_file = \"" +
         kSource + "examples/small/parameters.txt\"\n[season]\nfolder = \"here\"\n";
}

}  // namespace

TEST(SeasonByDay, TheLeafAreaIndexStepsWithTheCanopyHereAndThroughGnuParallel) {
  const std::string dir = freshFolder("season_by_day");
  const std::vector<double> printed = plotsIn(dir, {3, 6, 12}, 1);
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_LT(printed[0], printed[1]);
  EXPECT_LT(printed[1], printed[2]);
  writeFile(dir + "season.toml", seasonFile());
  const ProgramRun run = runProgram({"run", dir + "season.toml"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "season table " + dir + "here/season.csv: 30 runs, 30 ok\n");
  const std::vector<std::string> table = linesOf(readFile(dir + "here/season.csv"));
  ASSERT_EQ(table.size(), 31u);
  EXPECT_EQ(fieldsOf(table[0]).back(), "leaf_area_index");
  for (int k = 0; k < 30; ++k) {
    const std::vector<std::string> row = fieldsOf(table[static_cast<std::size_t>(k) + 1]);
    ASSERT_EQ(row.size(), 12u) << table[static_cast<std::size_t>(k) + 1];
    EXPECT_EQ(row[0], std::to_string(150 + k));
    EXPECT_EQ(row[2], "ok");
    EXPECT_NE(row[6], "NA") << "the day's absorbed light";
    // The model simulates the leaf area the importer printed: wrapped into
    // the box, no leaf is left out.
    const double lai = std::strtod(row.back().c_str(), nullptr);
    EXPECT_NEAR(lai, printed[static_cast<std::size_t>(k / 10)], 1e-9 * lai) << "day " << 150 + k;
  }

  const ProgramRun plan = runProgram({"run", "--plan", dir + "plan", dir + "season.toml"});
  ASSERT_EQ(plan.status, 0) << plan.err;
  if (shell("command -v parallel > /dev/null 2>&1") != 0) {
    CANOPYPS_SKIP_WITHOUT_SERVICE("GNU parallel is not installed (apt-get install parallel): job list not run");
  }
  ASSERT_EQ(shell(withParallelHome(dir, "parallel --will-cite --jobs 4 < " + shellQuoted(dir + "plan/jobs.txt"))), 0);
  const ProgramRun collect = runProgram({"collect", dir + "plan"});
  EXPECT_EQ(collect.status, 0) << collect.err;
  EXPECT_EQ(readFile(dir + "plan/season.csv"), readFile(dir + "here/season.csv"));
}

TEST(SeasonByDay, AChangedCanopyRunsItsDaysAgainAndNoOthers) {
  const std::string dir = freshFolder("season_by_day_changed");
  plotsIn(dir, {3, 6, 12}, 1);
  writeFile(dir + "season.toml", seasonFile());
  ASSERT_EQ(runProgram({"run", dir + "season.toml"}).status, 0);
  const std::vector<std::string> before = linesOf(readFile(dir + "here/season.csv"));
  // Day 160's plot set out anew with other turns: the same leaf area.
  std::ostringstream out, err;
  ASSERT_EQ(canopyimport::runPlotImport({dir + "plant.txt", "-o", dir + "plot6.txt", "--box-file",
                                         dir + "plot6_box.txt", "--row-spacing", "50", "--density", "6", "--rows",
                                         "1", "--plants-per-row", "2", "--turn", "random", "--seed", "2",
                                         "--depth-over-ground", "box"},
                                        out, err),
            0)
      << err.str();
  const ProgramRun again = runProgram({"run", dir + "season.toml"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "season " + dir + "here/: 20 of 30 runs finished already, running 10 (--fresh runs them all "
                       "again)\nseason table " + dir + "here/season.csv: 30 runs, 30 ok\n");
  const std::vector<std::string> after = linesOf(readFile(dir + "here/season.csv"));
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t k = 1; k < after.size(); ++k) {
    const bool changed = k >= 11 && k <= 20;
    EXPECT_EQ(after[k] != before[k], changed) << after[k];
    // The turns differ, the leaf area does not.
    EXPECT_NEAR(std::strtod(fieldsOf(after[k]).back().c_str(), nullptr),
                std::strtod(fieldsOf(before[k]).back().c_str(), nullptr), 1e-9);
  }
}
