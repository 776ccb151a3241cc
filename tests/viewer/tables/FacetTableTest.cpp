/*
 * Checks the reader of the wide facet table, which has one row per facet, fixed columns first
 * named without an hour and then seven columns for each hour with the hour in front of the name.
 * Good input is read from the hand-made file or put together from the text pieces below, then
 * compared field by field. Bad input goes through errorOf, which checks the status and returns the
 * message. Together the tests fix that columns are found by name and that a refusal names the
 * file, and the line where there is one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/tables/FacetTable.h"
#include "viewer/tables/ViewerError.h"

using namespace viewer;

namespace {

// The 17 fixed columns, x1 as field 0 to facetS as field 16. Each piece ends in a tab, so pieces
// can be joined as they are; the hour's seven columns then take fields 17 to 23, which makes 24.
const std::string kFixed = "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\tleafID\tleafL\tpos\tSPAD\tKt\tKr\tNpArea\tfacetS\t";
const std::string kHour12 = "12PPFD\t12Isat\t12RbcLim\t12Tleaf\t12gs\t12Ci\t12A\t";
const std::string kFixedValues = "0.00\t0.00\t0.00\t2.00\t0.00\t0.00\t0.00\t2.00\t0.00\t3\t5.50\t2.00\t0.00\t0.05\t0.10\t1.50\t2.0000\t";
const std::string kHourValues = "812.5\t394.8\t1\t25.0\t123.46\t270.1\t17.11\t";

// The name given here is the one the messages must start with.
FacetTable parse(const std::string& text) {
  std::istringstream in(text);
  return parseFacetTable(in, "t.txt");
}

std::string errorOf(const std::string& text) {
  try {
    parse(text);
  } catch (const ViewerError& e) {
    EXPECT_EQ(e.status(), kExitBadInput);
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(FacetTable, ReadsTheHandMadeTableByColumnName) {
  const FacetTable t = readFacetTable(viewertest::dataFile(viewertest::kThreeFacets));
  ASSERT_EQ(t.hours, (std::vector<double>{10, 12}));
  EXPECT_EQ(t.hourLabels, (std::vector<std::string>{"10", "12"}));
  ASSERT_EQ(t.facets.size(), 3u);
  const FacetRecord& f = t.facets[1];
  EXPECT_EQ(f.v[1].x, 8);
  EXPECT_EQ(f.v[2].y, 3);
  EXPECT_EQ(f.v[0].z, 2);
  EXPECT_EQ(f.leafID, 2);
  EXPECT_EQ(f.NpArea, 1.2);
  EXPECT_EQ(f.facetS, 4);
  ASSERT_EQ(f.hours.size(), 2u);
  EXPECT_EQ(f.hours[0].RbcLim, 0);
  EXPECT_EQ(f.hours[1].PPFD, 200);
  EXPECT_EQ(f.hours[1].A, 5);
  EXPECT_EQ(f.hours[1].Tleaf, 27);
  // The third facet belongs to no leaf, yet it stays in the table with the others.
  EXPECT_FALSE(t.facets[2].isLeaf());
  EXPECT_EQ(t.hourIndex(12), 1);
  // An hour the table does not hold gives -1, not the nearest hour.
  EXPECT_EQ(t.hourIndex(11), -1);
}

TEST(FacetTable, ColumnOrderHalfHoursExtraColumnsAndLineEndsDoNotMatter) {
  // Hourly columns first and shuffled, an unknown column, CRLF line ends, a
  // blank line, no trailing tabs.
  const std::string header =
      "12.5A\t12.5Ci\t12.5gs\t12.5Tleaf\t12.5RbcLim\t12.5Isat\t12.5PPFD\tnote\t" + kFixed.substr(0, kFixed.size() - 1);
  // The values follow the shuffled header, A first and PPFD last, with "x" under the unknown
  // column. The substr drops the closing tab.
  const std::string line = "-1.5\t270\t50\t20\t0\t394\t3.5\tx\t" + kFixedValues.substr(0, kFixedValues.size() - 1);
  const FacetTable t = parse(header + "\r\n" + line + "\r\n\r\n");
  ASSERT_EQ(t.hourLabels, (std::vector<std::string>{"12.5"}));
  EXPECT_EQ(t.hours[0], 12.5);
  ASSERT_EQ(t.facets.size(), 1u);
  EXPECT_EQ(t.facets[0].hours[0].A, -1.5);
  EXPECT_EQ(t.facets[0].hours[0].PPFD, 3.5);
  // facetS is the last column, right before the carriage return, so this value reads well only
  // when the line end is stripped.
  EXPECT_EQ(t.facets[0].facetS, 2);
}

TEST(FacetTable, HeaderOnlyAndNoHours) {
  // A header without rows is an empty table, not an error. The header ends in two tabs here and
  // the row further down in one; such empty fields at the end must not count as columns.
  EXPECT_TRUE(parse(kFixed + kHour12 + "\t\n").facets.empty());
  const FacetTable t = parse(kFixed + "\t\n" + kFixedValues + "\n");
  EXPECT_TRUE(t.hours.empty());
  ASSERT_EQ(t.facets.size(), 1u);
  EXPECT_TRUE(t.facets[0].hours.empty());
}

TEST(FacetTable, MalformedTablesNameFileLineAndWhatWasExpected) {
  const std::string header = kFixed + kHour12 + "\t\n";
  const std::string good = kFixedValues + kHourValues + "\n";
  // Builds a good row with one field exchanged. The index counts from 0, so 17 is the first hourly
  // value, PPFD, and 21 is gs; it must stay below 24, as nothing checks it.
  auto withField = [&](int index, const std::string& value) {
    std::string fields = kFixedValues + kHourValues;
    std::vector<std::string> parts;
    std::string::size_type start = 0, tab;
    // Every field ends in a tab, the last one too, so this loop collects all 24 and leaves no rest
    // behind.
    while ((tab = fields.find('\t', start)) != std::string::npos) {
      parts.push_back(fields.substr(start, tab - start));
      start = tab + 1;
    }
    parts[index] = value;
    std::string line;
    for (const std::string& p : parts) line += p + "\t";
    return line + "\n";
  };
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "t.txt:1: expected the header line of a facet result table"},
      {kFixed.substr(0, kFixed.find("facetS")) + kHour12 + "\n", "t.txt:1: no column 'facetS' in the header"},
      {kFixed + "12PPFD\t12Isat\t12RbcLim\t12Tleaf\t12gs\t12A\t\n", "t.txt:1: hour 12 has no column '12Ci'"},
      {kFixed + kHour12 + "12A\t\n", "t.txt:1: column '12A' appears twice in the header"},
      {kFixed + "x1\t" + kHour12 + "\n", "t.txt:1: column 'x1' appears twice in the header"},
      {kFixed + "\t" + kHour12 + "\n", "t.txt:1: field 18 of the header is empty"},
      {kFixed + kHour12 + "11PPFD\t11Isat\t11RbcLim\t11Tleaf\t11gs\t11Ci\t11A\t\n",
       "t.txt:1: hours must increase from left to right, but hour 11 follows hour 12"},
      {header + good + kFixedValues + "812.5\t\n", "t.txt:3: expected 24 tab-separated values as in the header, found 18"},
      {header + good + good + "0.00\t\n", "t.txt:4: expected 24 tab-separated values as in the header, found 1"},
      {header + withField(0, "abc"), "t.txt:2: column 'x1': expected a finite number, found 'abc'"},
      {header + withField(8, "1,5"), "t.txt:2: column 'z3': expected a finite number, found '1,5'"},
      {header + withField(17, "nan"), "t.txt:2: column 'PPFD': expected a finite number, found 'nan'"},
      {header + withField(21, ""), "t.txt:2: column 'gs': expected a finite number, found an empty field"},
      {header + withField(9, "1.5"), "t.txt:2: column 'leafID': expected an integer, found '1.5'"},
      {header + withField(19, "2"), "t.txt:2: column 'RbcLim': expected 0 or 1, found 2"},
      {header + withField(16, "-2.0000"), "t.txt:2: column 'facetS': expected an area >= 0, found -2.0000"},
  };
  for (const auto& c : cases) {
    const std::string message = errorOf(c.text);
    // Only the beginning has to agree, so a message may add more after it.
    EXPECT_EQ(message.compare(0, c.message.size(), c.message), 0) << "got: " << message << "\nwanted: " << c.message;
  }
}

TEST(FacetTable, MissingFileOrFolderIsBadInput) {
  // A folder is tried besides a missing path because on Linux a folder may open as a stream and
  // fail only when it is read.
  for (const std::string& path : {std::string("/nonexistent/table.txt"), std::string(CANOPYPS_SOURCE_DIR)}) {
    try {
      readFacetTable(path);
      // Reached only when the reader returned without throwing.
      ADD_FAILURE() << path;
    } catch (const ViewerError& e) {
      EXPECT_EQ(e.status(), kExitBadInput);
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
  }
}
