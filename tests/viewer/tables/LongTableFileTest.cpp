// The long table read beside the wide one: the light by kind and face of
// each facet-hour, the facets' canopy positions and plants, and a refusal
// of a long table whose rows are not the wide table's facets and hours.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/LongTableFile.h"
#include "viewer/tables/ViewerError.h"

using namespace viewer;

namespace {

// The table is read once, at the first call, and lives until the program ends, so the reference
// stays valid for every test.
const FacetTable& threeFacets() {
  static const FacetTable table = readFacetTable(viewertest::dataFile(viewertest::kThreeFacets));
  return table;
}

// Names 17 columns: four that identify the row, six for the light by kind and face, and seven
// results. A row with another number of values is refused.
const char* const kHeader =
    "facet,leaf,hour,area_cm2,direct_front_umol_s,direct_back_umol_s,diffuse_front_umol_s,diffuse_back_umol_s,"
    "scattered_front_umol_s,scattered_back_umol_s,PPFD_umol_m2_s,Isat_umol_m2_s,RbcLim,Tleaf_C,gs_mmol_m2_s,"
    "Ci_umol_mol,A_umol_m2_s\n";

// Rows for three_facets.txt as a run writes them: facets 2, 5 and 6 of the
// canopy, hours 10 and 12 of each.
std::string rows() {
  // Rows run facet by facet with the hours inside each, the order the parser checks against the
  // wide table. The light agrees with PPFD: facet 5 at 10 h takes 0.03 + 0.01 = 0.04 umol/s on 4
  // cm2, and 0.04 / 4e-4 = 100.
  return "2,1,10,2.0000,0.08,0,0.02,0,1e-05,0.00001,500.0,394.8,1,25.0,300.00,250.0,10.00\n"
         "2,1,12,2.0000,0.16,0,0.04,0,0,0,1000.0,394.8,1,30.0,400.00,240.0,20.00\n"
         "5,2,10,4.0000,0.03,0.01,0,0,0,0,100.0,380.2,0,22.0,150.00,280.0,2.00\n"
         "5,2,12,4.0000,0.06,0.02,0,0,0,0,200.0,380.2,1,27.0,200.00,270.0,5.00\n"
         "6,0,10,1.0000,0.02,0,0.01,0,0,0,300.0,0.0,0,0.0,0.00,0.0,0.00\n"
         "6,0,12,1.0000,0.04,0,0.02,0,0,0,600.0,0.0,0,0.0,0.00,0.0,0.00\n";
}

FacetLight parse(const std::string& text) {
  std::istringstream in(text);
  return parseLongTable(in, "long.csv", threeFacets());
}

// Changes only the first place where the text occurs. A text that is not found fails the test,
// since an unchanged table would otherwise pass for a broken one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(LongTableFile, ReadsTheLightByKindAndFaceAndTheCanopyPositions) {
  const FacetLight light = parse(kHeader + rows());
  // One canopy number for each facet of the wide table, in its order. They are 2, 5 and 6, not 1
  // to 3, because the wide table may hold only part of the canopy.
  EXPECT_EQ(light.canopyNumbers, (std::vector<int>{2, 5, 6}));
  EXPECT_TRUE(light.plants.empty());
  // One entry per facet and hour, 3 x 2 = 6. The entry of facet f at hour h is at f * 2 + h
  // counted from 0, so index 3 is the second facet at the second hour.
  ASSERT_EQ(light.light.size(), 6u);
  EXPECT_EQ(light.light[0].directFront, 0.08);
  EXPECT_EQ(light.light[0].diffuseFront, 0.02);
  // The fixture writes this number once as 1e-05 and once as 0.00001; both forms must be read.
  EXPECT_EQ(light.light[0].scatteredFront, 1e-05);
  EXPECT_EQ(light.light[0].scatteredBack, 0.00001);
  EXPECT_EQ(light.light[3].directBack, 0.02);  // facet 5 at 12 h
}

TEST(LongTableFile, APlantColumnGivesEachFacetItsPlant) {
  std::istringstream in(rows());
  // The new column goes in front of all others, so the rest must be found by name.
  std::string withPlants = "plant," + std::string(kHeader);
  std::string line;
  // One plant for each row, two rows per facet; the result keeps one per facet, so six values
  // become 3, 4, 4.
  for (int plant : {3, 3, 4, 4, 4, 4}) {
    std::getline(in, line);
    withPlants += std::to_string(plant) + "," + line + "\n";
  }
  EXPECT_EQ(parse(withPlants).plants, (std::vector<int>{3, 4, 4}));
}

TEST(LongTableFile, RowsOfAnotherRunAreRefusedNamingTheLine) {
  const std::string table = kHeader + rows();
  const std::pair<std::string, std::string> cases[] = {
      {"", "long.csv:1: expected the header line of a long table"},
      {replaced(table, "diffuse_back_umol_s,", ""), "long.csv:1: no column 'diffuse_back_umol_s' in the header"},
      {replaced(table, "5,2,10,", "5,3,10,"), "long.csv:4: leaf 3 where the facet table has leaf 2"},
      {replaced(table, "5,2,12,", "5,2,11,"), "long.csv:5: hour 11 where the facet table has hour 12"},
      {replaced(table, "6,0,10,1.0000", "6,0,10,1.0001"), "long.csv:6: area 1.0001 where the facet table has another"},
      {replaced(table, "5,2,12,", "7,2,12,"), "long.csv:5: facet 7 where the facet table has the hours of facet 5"},
      {replaced(table, "0.03,0.01,0,0", "0.03,0.01,0"), "long.csv:4: expected 17 comma-separated values"},
      {replaced(table, "0.03,0.01", "0.03,lots"), "long.csv:4: column 'direct_back_umol_s': expected a finite number"},
      {kHeader + rows().substr(0, rows().rfind("6,0,12")), "long.csv: 5 rows, but the facet table's 3 facets at 2 "
                                                           "hours need 6: the long table belongs to another run"},
      {table + "6,0,14,1.0000,0,0,0,0,0,0,0.0,0.0,0,0.0,0.00,0.0,0.00\n", "long.csv:8: more rows than the facet "
                                                                            "table's 3 facets at 2 hours"},
  };
  for (const auto& c : cases) {
    // Stays as it is when nothing is thrown, so an accepted table shows up as a mismatch.
    std::string error = "(no error)";
    try {
      parse(c.first);
    } catch (const ViewerError& e) {
      EXPECT_EQ(e.status(), kExitBadInput);
      error = e.what();
    }
    EXPECT_NE(error.find(c.second), std::string::npos) << "expected: " << c.second << "\ngot: " << error;
  }
}
