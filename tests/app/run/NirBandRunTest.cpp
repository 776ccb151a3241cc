// The near-infrared band of a run (--bands par,nir): the PAR of a stream
// run is the same with and without it, byte for byte, while the leaves'
// temperatures change; its budget closes every hour; the rand mode refuses
// it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tracing/bvh/BvhEngine.h"

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// Hours 8, 11 and 14 of the small example, every leaf-model switch on,
// with the budget and the long table; `options` after the positions.
ProgramRun smallHours(const std::string& dir, const std::string& name, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt",
                                   dir + name + ".txt", "0", "0", "2", "1", "8", "14", "3", "1",
                                   kSmall + "parameters.txt", "0", "0", "0", "none", "1", "1", "1", "0",
                                   "--budget", dir + name + ".tsv", "--long", dir + name + ".csv"};
  args.insert(args.end(), options.begin(), options.end());
  return runProgram(args);
}

std::vector<std::vector<std::string>> rows(const std::string& text, char sep) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, sep)) fields.push_back(cell);
    out.push_back(fields);
  }
  return out;
}

// Columns [from, to) of every row.
std::vector<std::vector<std::string>> columns(const std::vector<std::vector<std::string>>& table, std::size_t from,
                                              std::size_t to) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : table) out.emplace_back(row.begin() + from, row.begin() + std::min(to, row.size()));
  return out;
}

}  // namespace

TEST(NirBandRun, ThePpfdAndAbsorbedParAreTheSameWithAndWithoutTheBand) {
  const std::string dir = freshFolder("nir_par");
  for (const char* repeats : {"1", "2"}) {
    SCOPED_TRACE(std::string("repeats ") + repeats);
    const std::vector<std::string> stream = {"--random", "stream", "--threads", "3", "--repeats", repeats};
    std::vector<std::string> withBand = stream;
    withBand.insert(withBand.end(), {"--bands", "par,nir"});
    const ProgramRun par = smallHours(dir, "par", stream);
    ASSERT_EQ(par.status, 0) << par.err;
    const ProgramRun nir = smallHours(dir, "nir", withBand);
    ASSERT_EQ(nir.status, 0) << nir.err;
    // The PAR budget whole, the long table's light and PPFD (columns 1 to
    // 11), the wide table's facet columns and each hour's PPFD.
    EXPECT_EQ(readFile(dir + "nir.tsv"), readFile(dir + "par.tsv"));
    const auto parLong = rows(readFile(dir + "par.csv"), ','), nirLong = rows(readFile(dir + "nir.csv"), ',');
    EXPECT_EQ(columns(nirLong, 0, 11), columns(parLong, 0, 11));
    const auto parWide = rows(readFile(dir + "par.txt"), '\t'), nirWide = rows(readFile(dir + "nir.txt"), '\t');
    ASSERT_EQ(parWide.size(), nirWide.size());
    bool tleafChanged = false;
    for (std::size_t r = 0; r < parWide.size(); ++r) {
      ASSERT_EQ(parWide[r].size(), nirWide[r].size());  // the wide table keeps its columns
      for (std::size_t c = 0; c < parWide[r].size(); ++c) {
        const bool ppfd = c < 17 || (c - 17) % 7 == 0, tleaf = c >= 17 && (c - 17) % 7 == 3;
        if (ppfd) {
          EXPECT_EQ(nirWide[r][c], parWide[r][c]) << "row " << r << " column " << c;
        }
        if (tleaf && nirWide[r][c] != parWide[r][c]) tleafChanged = true;
      }
    }
    EXPECT_TRUE(tleafChanged);
    // The band's columns after the long table's own.
    EXPECT_EQ(parLong.front().size() + 7, nirLong.front().size());
    EXPECT_EQ(nirLong.front().back(), "NIR_W_m2");
  }
}

TEST(NirBandRun, ItsBudgetClosesEveryHourWithLittleLeftToTheRoulette) {
  const std::string dir = freshFolder("nir_budget");
  const ProgramRun r = smallHours(dir, "run", {"--random", "stream", "--bands", "par,nir"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto budget = rows(readFile(dir + "run.nir.tsv"), '\t');
  ASSERT_EQ(budget.size(), 4u);  // header and three hours
  EXPECT_EQ(budget[0][1], "direct_in_W");
  for (std::size_t h = 1; h < budget.size(); ++h) {
    double v[11];
    for (int k = 0; k < 11; ++k) v[k] = std::stod(budget[h][static_cast<std::size_t>(k)]);
    const double incident = v[1] + v[2];
    ASSERT_GT(incident, 0);
    EXPECT_LT(std::fabs(v[10]), 1e-9 * incident) << "hour " << v[0];      // unaccounted
    EXPECT_LT(std::fabs(v[8]), 0.01 * incident) << "hour " << v[0];       // below_cutoff: the roulette's net
    EXPECT_GT(v[3] + v[4] + v[5], 0) << "hour " << v[0];
  }
  const std::string record = readFile(dir + "run.txt.run");
  EXPECT_NE(record.find("bands\tpar,nir\n"), std::string::npos);
  EXPECT_NE(record.find("nir_incident\tthe PAR by ratio"), std::string::npos);
}

// Both engines trace the near-infrared on the same facets as the PAR, each
// with the band's own optics: what the leaves absorb of it agrees between
// them, and is far from what the PAR's optics would keep.
TEST(NirBandRun, EveryEngineTracesTheBandWithItsOwnOptics) {
  if (!bvhEngineBuilt()) {
    if (std::getenv("CI") != nullptr) FAIL() << "CI must build the BVH engine (Embree 3)";
    GTEST_SKIP() << "this build has no BVH engine (Embree 3 was not found)";
  }
  const std::string dir = freshFolder("nir_engines");
  std::vector<double> absorbed[2];  // each hour's absorbed near-infrared, W, on the grid and on the BVH
  const char* engines[] = {"grid", "bvh"};
  for (int e = 0; e < 2; ++e) {
    const ProgramRun r =
        smallHours(dir, engines[e], {"--random", "stream", "--bands", "par,nir", "--engine", engines[e]});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto budget = rows(readFile(dir + engines[e] + ".nir.tsv"), '\t');
    for (std::size_t h = 1; h < budget.size(); ++h) {
      absorbed[e].push_back(std::stod(budget[h][3]) + std::stod(budget[h][4]) + std::stod(budget[h][5]));
    }
  }
  ASSERT_EQ(absorbed[0].size(), 3u);
  ASSERT_EQ(absorbed[1].size(), 3u);
  for (std::size_t h = 0; h < 3; ++h) {
    EXPECT_NEAR(absorbed[1][h], absorbed[0][h], 0.05 * absorbed[0][h]) << "hour " << 8 + 3 * h;
  }
}

TEST(NirBandRun, TheRandModeAndBadWordsAreRefused) {
  const std::string dir = freshFolder("nir_refused");
  const struct {
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {{"--bands", "par,nir"}, "option --bands par,nir needs --random stream"},
      {{"--random", "stream", "--bands", "nir"}, "option --bands needs 'par' or 'par,nir' after it"},
      {{"--random", "stream", "--soil-nir-reflectance", "1.5"},
       "option --soil-nir-reflectance needs a number from 0 to 1 after it"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = smallHours(dir, "run", c.options);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(dir + "run.txt"));
  }
}

TEST(NirBandRun, TheNearInfraredOpticsAreCheckedAgainstTheirRanges) {
  const std::string dir = freshFolder("nir_optics");
  const std::string parameters = readFile(kSmall + "parameters.txt");
  const struct {
    const char* lines;
    int status;
    const char* message;
  } cases[] = {
      {"NirKrList 0.45\nNirKtList 0.40\n", 0, ""},
      {"NirKrList 1.2\n", 2, "NirKrList"},
      {"NirKrList 0.6\nNirKtList 0.5\n", 2, "must be below 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    writeFile(dir + "p.txt", parameters + c.lines);
    std::vector<std::string> args = {"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", kSmall + "canopy.txt",
                                     dir + "run.txt", "0", "0", "2", "0", "12", "12", "1", "1", dir + "p.txt", "0",
                                     "0", "0", "none", "1", "1", "1", "0", "--random", "stream", "--bands",
                                     "par,nir"};
    const ProgramRun r = runProgram(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(NirBandRun, TheOpticsFileBesideTheCanopyGivesEachFacetItsOwn) {
  // Leaves black in the near-infrared absorb more of it than green ones; a
  // file of the wrong length is refused, naming both files.
  const std::string dir = freshFolder("nir_sidecar");
  writeFile(dir + "canopy.txt", readFile(kSmall + "canopy.txt"));
  auto noon = [&dir](const std::string& name) {
    return runProgram({"200", "12", "0", "40", "0", "40", "0", "59.5", "0.5", dir + "canopy.txt", dir + name + ".txt",
                       "0", "0", "2", "0", "12", "12", "1", "1", kSmall + "parameters.txt", "0", "0", "0", "none",
                       "1", "1", "1", "0", "--random", "stream", "--bands", "par,nir", "--totals",
                       dir + name + ".csv"});
  };
  auto absorbedNir = [&dir](const std::string& name) {
    const auto table = rows(readFile(dir + name + ".csv"), ',');
    return std::stod(table.at(1).back());
  };
  const ProgramRun green = noon("green");
  ASSERT_EQ(green.status, 0) << green.err;
  std::string black = "NirKt,NirKr\n";
  for (int f = 0; f < 240; ++f) black += "0,0\n";
  writeFile(dir + "canopy.nir.csv", black);
  const ProgramRun run = noon("black");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_GT(absorbedNir("black"), 1.5 * absorbedNir("green"));
  EXPECT_NE(readFile(dir + "black.txt.run").find("nir_optics\t" + dir + "canopy.nir.csv (per facet)"),
            std::string::npos);
  writeFile(dir + "canopy.nir.csv", "NirKt,NirKr\n0,0\n");
  const ProgramRun shortFile = noon("short");
  EXPECT_EQ(shortFile.status, 2);
  EXPECT_NE(shortFile.err.find("canopy.nir.csv: gives the near-infrared optics of 1 facets, but the canopy model file"),
            std::string::npos)
      << shortFile.err;
}
