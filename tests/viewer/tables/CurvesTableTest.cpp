/*
 * Checks the reader of response curves: a tab-separated table with one PPFD column and at least
 * one curve column. Good tables go through readCurvesTable from a file or parseCurvesTable from a
 * text, and bad ones through errorOf, which hands back the message of the refusal. The last test
 * covers curveCO2, which takes the CO2 level out of a curve's name.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/tables/CurvesTable.h"
#include "viewer/tables/ViewerError.h"

using namespace viewer;

namespace {

// An accepted text gives "(no error)", which matches none of the expected messages, so a missing
// refusal fails the test.
std::string errorOf(const std::string& text) {
  std::istringstream in(text);
  try {
    parseCurvesTable(in, "c.txt");
  } catch (const ViewerError& e) {
    EXPECT_EQ(e.status(), kExitBadInput);
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(CurvesTable, ReadsFiftyPointsOfThreeCurves) {
  const CurvesTable t = readCurvesTable(viewertest::dataFile("curves.txt"));
  EXPECT_EQ(t.curveNames, (std::vector<std::string>{"A_100CO2", "A_370CO2", "A_550CO2"}));
  ASSERT_EQ(t.ppfd.size(), 50u);
  EXPECT_EQ(t.ppfd.front(), 1);
  EXPECT_EQ(t.ppfd.back(), 2001);
  ASSERT_EQ(t.curves.size(), 3u);
  EXPECT_EQ(t.curves[1].size(), 50u);
  EXPECT_EQ(t.curves[0][0], -0.984016);
}

TEST(CurvesTable, FindsThePpfdColumnByName) {
  // PPFD stands second here, so a reader that went by position would swap the 5 and the 100.
  std::istringstream in("A_370CO2\tPPFD\n5\t100\n");
  const CurvesTable t = parseCurvesTable(in, "c.txt");
  EXPECT_EQ(t.ppfd, std::vector<double>{100});
  EXPECT_EQ(t.curves[0], std::vector<double>{5});
}

TEST(CurvesTable, MalformedTablesNameFileLineAndWhatWasExpected) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"", "c.txt:1: expected the header line"},
      {"x\tA_100CO2\n1\t2\n", "c.txt:1: expected a 'PPFD' column and at least one curve column"},
      {"PPFD\n1\n", "c.txt:1: expected a 'PPFD' column and at least one curve column"},
      {"PPFD\tA_100CO2\n", "c.txt:1: expected lines of numbers after the header"},
      {"PPFD\tA_100CO2\n1\t2\n3\n", "c.txt:3: expected 2 tab-separated values as in the header, found 1"},
      {"PPFD\tA_100CO2\n1\t-nan\n", "c.txt:2: column 'A_100CO2': expected a finite number, found '-nan'"},
  };
  for (const auto& c : cases) {
    const std::string message = errorOf(c.text);
    // Compares only the start of the message, which may go on after the expected words.
    EXPECT_EQ(message.compare(0, c.message.size(), c.message), 0) << "got: " << message << "\nwanted: " << c.message;
  }
}

TEST(CurvesTable, CO2LevelOfACurveName) {
  // The level stays text, so 370.5 comes back as written. A name needs A_ in front, CO2 at the end
  // and a number between them.
  EXPECT_EQ(curveCO2("A_370CO2"), "370");
  EXPECT_EQ(curveCO2("A_370.5CO2"), "370.5");
  EXPECT_EQ(curveCO2("A_CO2"), "");
  EXPECT_EQ(curveCO2("gs_370CO2"), "");
  EXPECT_EQ(curveCO2("A_abcCO2"), "");
}
