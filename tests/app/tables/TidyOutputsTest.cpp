// The tidy outputs beside the wide table: the long CSV (one row per facet
// and hour) reads back to the wide table's numbers and names facets by
// their position in the canopy; the totals CSV agrees with canopyps-view's
// totals of the same run within the table's rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/tables/TotalsTable.h"
#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"
#include "viewer/tables/CanopyTotals.h"
#include "viewer/tables/FacetTable.h"

namespace {

// Runs the program on a small canopy and holds its long and totals CSV files against numbers
// recomputed from the wide table of the same run. The run writes its files into a fresh folder,
// then the viewer's reader loads the wide table and readCsv loads the tidy file, so two separate
// readers must agree. Long rows are compared field by field; totals are compared within bounds
// summed from the wide table's rounding. File locations are checked last, without a run.
const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// The small example from `start` to `end` h, every leaf-model switch on.
ProgramRun smallRun(const std::string& table, const std::string& start, const std::string& end,
                    const std::vector<std::string>& options) {
  // The arguments are positional, so their order and number must stay as they are; `start` and
  // `end` are the 16th and 17th, and the 1 after them is the step in hours.
  std::vector<std::string> args = {"200", "12", "0", "40",   "0", "40",  "0", "59.5", "0.5", kSmall + "canopy.txt",
                                   table, "0",  "0", "2",    "1", start, end, "1",    "1",   kSmall + "parameters.txt",
                                   "0",   "0",  "0", "none", "1", "1",   "1", "0"};
  // Options such as --long follow the last positional argument.
  args.insert(args.end(), options.begin(), options.end());
  return runProgram(args);
}

// A CSV file as a header and rows of fields (no field of these files is
// quoted).
struct Csv {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// An empty field in the middle is kept, but one after a last comma is dropped: "a,,b" gives three
// fields and "a,b," two. A row whose last value is empty therefore comes out one short.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

Csv readCsv(const std::string& path) {
  std::istringstream lines(readFile(path));
  Csv csv;
  std::string line;
  std::getline(lines, line);
  csv.header = split(line);
  while (std::getline(lines, line)) csv.rows.push_back(split(line));
  return csv;
}

// NA becomes NaN, which equals nothing, so a comparison with an NA field fails instead of passing
// as zero.
double number(const std::string& field) { return field == "NA" ? std::nan("") : std::strtod(field.c_str(), nullptr); }

}  // namespace

TEST(LongTable, ReadsBackToTheNumbersOfTheWideTable) {
  const std::string dir = freshFolder("long_reload");
  const ProgramRun run = smallRun(dir + "wide.txt", "10", "14", {"--long", dir + "long.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const viewer::FacetTable wide = viewer::readFacetTable(dir + "wide.txt");
  const Csv long_ = readCsv(dir + "long.csv");
  ASSERT_EQ(long_.header.size(), 19u);
  // Must hold before the loops, which compute row indexes from these two sizes.
  ASSERT_EQ(long_.rows.size(), wide.facets.size() * wide.hours.size());

  // Starting from 0 makes the first facet's number at least 1.
  int previousFacet = 0;
  for (std::size_t f = 0; f < wide.facets.size(); ++f) {
    const viewer::FacetRecord& facet = wide.facets[f];
    for (std::size_t h = 0; h < wide.hours.size(); ++h) {
      // Hours run inside facets: with the five hours 10 to 14, the fourth hour of the third facet
      // is row 2 * 5 + 3 = 13.
      const std::vector<std::string>& row = long_.rows[f * wide.hours.size() + h];
      ASSERT_EQ(row.size(), 19u);
      const int id = std::atoi(row[0].c_str());
      // The number rises at a facet's first hour and stays put for its others. It may rise by more
      // than one, because facets outside the box leave gaps.
      EXPECT_TRUE(h == 0 ? id > previousFacet : id == previousFacet) << "facets in canopy order, hours inside";
      previousFacet = id;
      EXPECT_EQ(std::atoi(row[1].c_str()), facet.leafID);
      EXPECT_EQ(row[2], wide.hourLabels[h]);
      // Exact equality, here and below, asks that both files print a value to digits that read
      // back to the same double.
      EXPECT_EQ(number(row[3]), facet.facetS);
      const viewer::HourResult& r = facet.hours[h];
      EXPECT_EQ(number(row[10]), r.PPFD);
      EXPECT_EQ(number(row[11]), r.Isat);
      EXPECT_EQ(std::atoi(row[12].c_str()), r.RbcLim);
      EXPECT_EQ(number(row[13]), r.Tleaf);
      EXPECT_EQ(number(row[14]), r.gs);
      EXPECT_EQ(number(row[15]), r.Ci);
      EXPECT_EQ(number(row[16]), r.A);
      // The six parts of the absorbed light make the table's PPFD.
      double light = 0;
      for (int k = 4; k < 10; ++k) light += number(row[static_cast<std::size_t>(k)]);
      // Light per second over the facet's area, with 1e-4 turning cm2 into m2: parts that sum to
      // 0.5 on 10 cm2 give 500. The tolerance is then 0.05 for the table's one decimal plus 0.5
      // for the rounding of the parts and the area.
      EXPECT_NEAR(light / (1e-4 * facet.facetS), r.PPFD, 0.05 + 1e-3 * r.PPFD) << "facet " << id;
    }
  }
}

TEST(LongTable, NamesEachFacetByItsPlaceAmongTheCanopysFacets) {
  // A line that holds too few numbers is skipped: it is no facet, and the
  // facet on min_x (the second) is left out of both tables.
  const std::string dir = freshFolder("long_ids");
  // The short line goes first, so counting it as a facet would shift every number after it.
  writeFile(dir + "canopy.txt", std::string("1 2 3 4 5 6\n") + kCanopy);
  writeFile(dir + "parameters.txt", kParameters);
  const ProgramRun run = runProgram({"172",
                                     "12",
                                     "-1",
                                     "3",
                                     "-1",
                                     "3",
                                     "0",
                                     "2",
                                     "0.5",
                                     dir + "canopy.txt",
                                     dir + "wide.txt",
                                     "0",
                                     "0",
                                     "2",
                                     "0",
                                     "12",
                                     "12",
                                     "1",
                                     "1",
                                     dir + "parameters.txt",
                                     "0",
                                     "0",
                                     "0",
                                     "none",
                                     "0",
                                     "0",
                                     "0",
                                     "0",
                                     "--long",
                                     dir + "long.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Csv csv = readCsv(dir + "long.csv");
  // One hour is run, so two rows mean two facets.
  ASSERT_EQ(csv.rows.size(), 2u);
  // Facet number, then leaf number. The skipped line takes no number but the facet left out does,
  // hence 1 and 3 with no 2.
  EXPECT_EQ(csv.rows[0][0] + " " + csv.rows[0][1], "1 0");
  EXPECT_EQ(csv.rows[1][0] + " " + csv.rows[1][1], "3 2");
  // Every name is one that R's read.csv keeps as it is and pandas takes.
  for (const std::string& name : csv.header) {
    // The whole name must match, so a space, a dot, a bracketed unit or a leading digit fails.
    EXPECT_TRUE(std::regex_match(name, std::regex("[A-Za-z][A-Za-z0-9_]*"))) << name;
  }
}

TEST(TotalsTable, AgreesWithTheViewersTotalsOfTheSameRunWithinTheTablesRounding) {
  const std::string dir = freshFolder("totals_viewer");
  const ProgramRun run = smallRun(dir + "wide.txt", "6", "18", {"--totals", dir + "totals.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const viewer::FacetTable wide = viewer::readFacetTable(dir + "wide.txt");
  // The same ground as the run's box, so both sides divide by one area.
  const viewer::GroundBox box{0, 40, 0, 40};
  const std::vector<viewer::HourTotals> viewed = viewer::canopyTotals(wide, box);
  const Csv hourly = readCsv(dir + "totals.csv");
  ASSERT_EQ(hourly.rows.size(), viewed.size());

  double widestBound = 0;
  for (std::size_t h = 0; h < viewed.size(); ++h) {
    // How far the table's digits (PPFD 0.1, A 0.01, Tleaf 0.1, area 1e-4 cm2)
    // can move the viewer's sums from the run's own.
    double light = 0, carbon = 0, areas = 0;
    for (const viewer::FacetRecord& f : wide.facets) {
      // Half a last digit of each factor times the other factor: 10 cm2 at a PPFD of 1000 gives
      // 0.5 + 0.05, times 1e-4 for m2. The product of the two errors is small enough to drop.
      light += (0.05 * f.facetS + f.hours[h].PPFD * 5e-5) * 1e-4 / box.groundArea();
      // Facets that are no leaves add to the light bound only.
      if (!f.isLeaf()) continue;
      // Net assimilation can be negative, and the absolute value keeps the bound from shrinking.
      carbon += (0.005 * f.facetS + std::fabs(f.hours[h].A) * 5e-5) * 1e-4 / box.groundArea();
      // Summed over all leaf facets, this covers both limited areas, each of which holds only some
      // of them.
      areas += 5e-5 * 1e-4;
    }
    // The largest hourly bound is kept for the daily sum below.
    widestBound = std::max(widestBound, light);
    const std::vector<std::string>& row = hourly.rows[h];
    EXPECT_EQ(row[0], viewed[h].label);
    EXPECT_NEAR(number(row[1]), viewed[h].absorbedPPFD, light) << row[0];
    EXPECT_NEAR(number(row[2]), viewed[h].netAssimilation, carbon) << row[0];
    EXPECT_NEAR(number(row[3]), viewed[h].rubiscoLimitedArea, areas) << row[0];
    EXPECT_NEAR(number(row[4]), viewed[h].lightLimitedArea, areas) << row[0];
    // A mean of temperatures each off by at most 0.05 is itself off by at most 0.05; the rest is
    // slack.
    EXPECT_NEAR(number(row[5]), viewed[h].meanTleaf, 0.051) << row[0];
  }
  const viewer::DailyIntegrals day = viewer::dailyIntegrals(viewed);
  const Csv daily = readCsv(dir + "totals.daily.csv");
  ASSERT_EQ(daily.rows.size(), 1u);
  EXPECT_EQ(daily.rows[0][0] + " " + daily.rows[0][1] + " " + daily.rows[0][2] + " " + daily.rows[0][3],
            "200 6 18 trapezoid");
  // The trapezoid's weights add up to the 12 hours from 6 to 18, so the day's error is at most the
  // widest hourly bound times 43200 s, with 1e-6 from umol to mol.
  EXPECT_NEAR(number(daily.rows[0][4]), day.absorbedPhotons, widestBound * 12 * 3600 * 1e-6);
  EXPECT_NEAR(number(daily.rows[0][5]), day.netAssimilation, 1e-3 * std::fabs(day.netAssimilation));
  EXPECT_GT(number(daily.rows[0][4]), 1);  // a day of light, not a rounding of nothing
}

TEST(TotalsTable, ASingleHourHasNoDailyIntegral) {
  const std::string dir = freshFolder("totals_hour");
  // The trapezoid needs two hours. The name given here has no .csv ending, so .daily.csv is simply
  // added to it.
  ASSERT_EQ(smallRun(dir + "wide.txt", "12", "12", {"--totals", dir + "noon"}).status, 0);
  // Comparing the whole text also fixes the column names and their order.
  EXPECT_EQ(readFile(dir + "noon.daily.csv"),
            "day,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,LUE_mol_mol,WUE_mmol_mol\n"
            "200,12,12,none,NA,NA,NA,NA,NA\n");
}

TEST(TotalsTable, TheDailyFileLiesBesideTheHourlyOne) {
  // Only a closing .csv is replaced, so the inner dot of day200.totals.csv stays. A name that is
  // nothing but .csv is kept whole, as no stem would be left.
  const std::pair<const char*, const char*> cases[] = {{"t.csv", "t.daily.csv"},
                                                       {"out/day200.totals.csv", "out/day200.totals.daily.csv"},
                                                       {"totals", "totals.daily.csv"},
                                                       {".csv", ".csv.daily.csv"}};
  for (const auto& c : cases) EXPECT_EQ(dailyTotalsPath(c.first), c.second) << c.first;
}
