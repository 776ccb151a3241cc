// The message of a failed golden run names the first cell that moved by
// facet, hour and column with both values, counts the cells that differ,
// and says when rows are missing or added or only the bytes between the
// cells changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/golden/TableDifference.h"

namespace {

// Three facets, two hours, laid out as the result table is: the header ends
// in two tabs, every row in one.
const std::string kFacets =
    "x1\tleafL\t6PPFD\t6A\t7PPFD\t7A\t\t\n"
    "23.87\t7.02\t148.2\t6.75\t600.6\t9.91\t\n"
    "21.10\t6.50\t12.5\t1.04\t246.4\t8.35\t\n"
    "19.82\t5.95\t88.0\t4.40\t1431.4\t10.33\t\n";

// The leaf-curves table: PPFD steps down the rows, one column per CO2.
const std::string kCurves =
    "PPFD\tA_100CO2\tA_370CO2\tA_550CO2\n"
    "1\t-0.931142\t-0.931142\t-0.931142\n"
    "41.8163\t1.67561\t1.67561\t1.67561\n"
    "82.6327\t3.83719\t3.83719\t3.83719\n";

// Only the first occurrence of `from` is swapped, so it must be long enough to land on the
// intended cell: a bare "1" in kCurves would hit the header's A_100CO2, not a row. The text is
// taken by value, so the shared table stays whole for the next case.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // An absent `from` fails the test but does not stop it; the text then goes back unchanged,
  // because replace would throw out_of_range if it were given npos.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One change and what its message must say: `what` only labels a failure, while both texts and
// `rows` go to tableDifference as they stand.
struct Case {
  const char* what;
  std::string expected;
  std::string got;
  TableRows rows;
  std::vector<std::string> says;  // parts the message must hold
};

}  // namespace

TEST(TableDifference, SameTextsHaveNoDifference) {
  EXPECT_EQ(tableDifference(kFacets, kFacets, TableRows::Facets), "");
  // Equal texts return before anything is parsed, so two texts without even a header row also give
  // an empty message.
  EXPECT_EQ(tableDifference("", "", TableRows::Facets), "");
}

TEST(TableDifference, OnePlantedNumberIsNamedByFacetHourAndColumn) {
  const std::string got = replaced(kFacets, "246.4", "246.5");
  // The whole message is pinned here, count included: three rows of seven cells make 21, since the
  // tab that ends a row leaves an empty seventh cell. The header's eight cells are compared
  // separately and not counted.
  EXPECT_EQ(tableDifference(kFacets, got, TableRows::Facets),
            "1 cell differs (of 21 compared); the first at facet 2, hour 7, column 7PPFD: expected 246.4, got 246.5");
}

TEST(TableDifference, SaysWhatMovedInEachKindOfChange) {
  const std::vector<Case> cases = {
      {"two cells: the count and the first in row order", kFacets,
       replaced(replaced(kFacets, "88.0", "88.1"), "6.75", "6.70"), TableRows::Facets,
       {"2 cells differ", "the first at facet 1, hour 6, column 6A: expected 6.75, got 6.70"}},
      {"a facet's own column has no hour", kFacets, replaced(kFacets, "6.50", "6.51"), TableRows::Facets,
       {"facet 2, column leafL: expected 6.50, got 6.51"}},
      {"a facet line missing in the middle", kFacets, replaced(kFacets, "21.10\t6.50\t12.5\t1.04\t246.4\t8.35\t\n", ""),
       TableRows::Facets, {"2 facets where 3 were expected: expected facet 2 is missing"}},
      {"the last facet line missing", kFacets, replaced(kFacets, "19.82\t5.95\t88.0\t4.40\t1431.4\t10.33\t\n", ""),
       TableRows::Facets, {"2 facets where 3 were expected: expected facet 3 is missing"}},
      {"two facet lines added at the end", kFacets, kFacets + "1\t1\t1\t1\t1\t1\t\n2\t2\t2\t2\t2\t2\t\n",
       TableRows::Facets, {"5 facets where 3 were expected: facets 4 to 5 are added"}},
      {"a cell lost from a row", kFacets, replaced(kFacets, "\t10.33", ""), TableRows::Facets,
       {"2 cells differ", "facet 3, hour 7, column 7A: expected 10.33, got (empty)"}},
      {"a renamed column", kFacets, replaced(kFacets, "7PPFD", "7Ppfd"), TableRows::Facets,
       {"the header differs at column 5: expected 7PPFD, got 7Ppfd"}},
      {"a curve point named by its PPFD", kCurves, replaced(kCurves, "\t1.67561\t1.67561\n", "\t1.67562\t1.67561\n"),
       TableRows::CurvePoints,
       {"1 cell differs (of 12 compared); the first at row 2 (PPFD 41.8163), column A_370CO2: expected 1.67561, "
        "got 1.67562"}},
      {"a curve point missing", kCurves, replaced(kCurves, "1\t-0.931142\t-0.931142\t-0.931142\n", ""),
       TableRows::CurvePoints, {"2 rows where 3 were expected: expected row 1 (PPFD 1) is missing"}},
      {"only the final newline lost", kCurves, kCurves.substr(0, kCurves.size() - 1), TableRows::CurvePoints,
       {"the cells are the same but the bytes differ from byte 128 (line 4) on: 127 bytes where 128 were expected"}},
      {"line ends changed to CRLF", "a\tb\n1\t2\n", "a\tb\r\n1\t2\r\n", TableRows::CurvePoints,
       {"the header differs at column 2: expected b, got b\\r", "row 1 (a 1), column b: expected 2, got 2\\r"}},
      {"nothing written", kFacets, "", TableRows::Facets,
       {"the header differs at column 1: expected x1, got (no cell)", "0 facets where 3 were expected"}},
  };
  for (const Case& c : cases) {
    // The trace lasts for one pass of the loop, so a failed check names its own case.
    SCOPED_TRACE(c.what);
    const std::string message = tableDifference(c.expected, c.got, c.rows);
    // Parts are searched for anywhere in the message, so a case can leave out lines it is not
    // about, such as the column count after a header difference.
    for (const std::string& part : c.says) EXPECT_NE(message.find(part), std::string::npos) << message;
  }
}
