// The two small tables a user may give: the organ table (--organs) and the
// optics CSV (--optics).

#include <gtest/gtest.h>

#include "import/canopy/OpticsTable.h"
#include "import/parts/OrganTable.h"
#include "import/common/ImportError.h"
#include "tests/import/ImportTestSupport.h"

using namespace importtest;
using namespace canopyimport;

// The cases pin how a name is matched: without regard to case, only at its start, and with a
// non-letter or the end of the name after the organ. So Stem_2 and PETIOLE.001 are organs, while
// stems, leaf_stem and the empty name are none.
TEST(OrganTable, ANameIsAnOrganWhenItIsTheOrgansNameOrStartsWithItAndANonLetter) {
  OrganTable t = defaultOrgans();
  // The name fruit_stalk1 fits both fruit, followed by an underscore, and fruit_stalk, followed by
  // a digit. The expected -3 requires the added, more specific entry to win over the 0 of fruit.
  t.add("fruit_stalk", -3);
  const struct {
    const char* name;
    // Empty means that no organ matches, which must stay distinct from 0, the number of the stem.
    std::optional<int> number;
  } cases[] = {{"stem", 0},        {"Stem_2", 0},  {"PETIOLE.001", 0}, {"pod 3", 0},     {"fruit", 0},
               {"fruit_stalk1", -3}, {"stems", {}}, {"stemleaf", {}},  {"leaf_stem", {}}, {"", {}}};
  for (const auto& c : cases) EXPECT_EQ(t.numberOf(c.name), c.number) << c.name;
}

// Messages are searched for as fragments, so the folder in front of organs.txt doesn't matter. The
// repeated organ differs only in case, and a table of comments and blank lines is refused without
// a line number, as no single line is at fault.
TEST(OrganTable, AFileWithAMistakeIsRefusedNamingItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"stem 0\nfruit\n", "organs.txt:2: expected 'NAME NUMBER' (for example 'stem 0'), found 'fruit'"},
      {"stem zero\n", "organs.txt:1: expected 'NAME NUMBER'"},
      {"stem 0 1\n", "organs.txt:1: expected 'NAME NUMBER'"},
      {"stem 0\nStem -3\n", "organs.txt:2: organ 'Stem' is named twice"},
      {"# nothing\n\n", "organs.txt: the organ table names no organ"},
  };
  for (const auto& c : cases) {
    const std::string dir = freshFolder("organs");
    writeFile(dir + "organs.txt", c.text);
    try {
      readOrganTable(dir + "organs.txt");
      // Reached only when the reader returns normally; without it an accepted bad table would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ImportError& e) {
      EXPECT_EQ(e.status(), kExitBadInput);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(OpticsTable, RowsAreFoundByLeafNumberOrByMaterial) {
  const std::string dir = freshFolder("optics");
  // A comment comes before the header and the rows end in CR LF, so the last field must be read
  // without its carriage return. Leaf numbers may be negative.
  writeFile(dir + "leaf.csv", "# optics of the leaves\nleaf,Kt,Kr,NpArea\r\n1,0.05,0.1,1.2\r\n-5,0,0.3,0\r\n");
  // The fields are quoted and Kr comes before Kt, so the Kt of 0.08 expected below shows that
  // columns are found by their header names, not by position.
  writeFile(dir + "material.csv", "\"material\",\"Kr\",\"Kt\"\n\"old leaf\",0.12,0.08\n");
  const OpticsTable byLeaf = readOpticsTable(dir + "leaf.csv");
  ASSERT_TRUE(byLeaf.find(1, "").has_value());
  EXPECT_EQ(byLeaf.find(1, "")->NpArea, 1.2);
  EXPECT_EQ(byLeaf.find(-5, "")->Kr, 0.3);
  EXPECT_FALSE(byLeaf.find(2, "").has_value());
  const OpticsTable byMaterial = readOpticsTable(dir + "material.csv");
  // In a table keyed by material the leaf number does not select the row: number 1 finds the old
  // leaf here and nothing for young.
  ASSERT_TRUE(byMaterial.find(1, "old leaf").has_value());
  EXPECT_EQ(byMaterial.find(1, "old leaf")->Kt, 0.08);
  EXPECT_EQ(byMaterial.find(1, "old leaf")->NpArea, 0);  // no NpArea column
  EXPECT_FALSE(byMaterial.find(1, "young").has_value());
}

TEST(OpticsTable, TheNearInfraredColumnsAreReadWhenGivenAndMarkedMissingOtherwise) {
  const std::string dir = freshFolder("optics_nir");
  // The near-infrared columns are mixed in among the others, so reading them by position would
  // swap the values.
  writeFile(dir + "nir.csv", "leaf,NirKr,Kt,Kr,NirKt\n3,0.45,0.05,0.1,0.40\n");
  const OpticsTable nir = readOpticsTable(dir + "nir.csv");
  ASSERT_TRUE(nir.find(3, "").has_value());
  EXPECT_EQ(nir.find(3, "")->nirKt, 0.40);
  EXPECT_EQ(nir.find(3, "")->nirKr, 0.45);
  writeFile(dir + "par.csv", "leaf,Kt,Kr\n3,0.05,0.1\n");
  // The mark for missing is -1 because it lies outside the accepted fractions, whereas 0 is a
  // value a table may hold.
  EXPECT_EQ(readOpticsTable(dir + "par.csv").find(3, "")->nirKt, -1);
}

TEST(OpticsTable, ATableThatCannotBeUsedIsRefusedNamingItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"leaf,Kt\n1,0.1\n", "optics.csv:1: expected a header with the columns leaf (or material), Kt and Kr"},
      {"leaf,material,Kt,Kr\n", "optics.csv:1: give one key column, leaf or material, not both"},
      {"leaf,Kt,Kr\n1,0.1\n", "optics.csv:2: expected 3 comma-separated fields as in the header, found 2"},
      {"leaf,Kt,Kr\n1.5,0.1,0.1\n", "optics.csv:2: column leaf: expected a whole number, found '1.5'"},
      {"leaf,Kt,Kr\n1,a lot,0.1\n", "optics.csv:2: column Kt: expected a number, found 'a lot'"},
      {"leaf,Kt,Kr\n1,0.05,10\n", "optics.csv:2: Kr 10 is not a fraction between 0 and 1 (for 10 % give 0.1)"},
      {"leaf,Kt,Kr\n1,0.6,0.6\n", "optics.csv:2: Kt + Kr is above 1"},
      {"leaf,Kt,Kr\n1,0.1,0.1\n1,0.2,0.1\n", "optics.csv:3: '1' has a row already"},
      {"\n", "optics.csv: the optics table is empty"},
      {"leaf,Kt,Kr,NirKt\n1,0.1,0.1,0.4\n", "optics.csv:1: give the near-infrared's columns NirKt and NirKr together"},
      {"leaf,Kt,Kr,NirKt,NirKr\n1,0.1,0.1,0.5,0.5\n", "optics.csv:2: NirKt + NirKr is 1 or more"},
      {"leaf,Kt,Kr,NirKt,NirKr\n1,0.1,0.1,40,0.4\n", "optics.csv:2: NirKt 40 is not a fraction between 0 and 1"},
  };
  for (const auto& c : cases) {
    const std::string dir = freshFolder("optics_bad");
    writeFile(dir + "optics.csv", c.text);
    try {
      readOpticsTable(dir + "optics.csv");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ImportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
