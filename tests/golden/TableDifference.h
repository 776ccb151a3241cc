#pragma once
// What moved between the expected text of an output table and the text a
// run wrote: the first differing cell named by row, hour and column with
// both values, and how many cells differ, so that a golden run that fails
// says which numbers moved and not only that a checksum changed.

#include <string>

// How the rows of a table are named in a message.
enum class TableRows {
  Facets,       // the result table: one row per facet, columns "12PPFD", "12A" by hour
  CurvePoints,  // the leaf-curves table: one row per PPFD step, the first column names it
};

// "" when the two texts are the same; otherwise a few lines saying how the
// header, the number of rows and the cells differ. Both texts are tables as
// the program writes them: a header row of column names, then one row per
// line, cells separated by tabs.
std::string tableDifference(const std::string& expected, const std::string& got, TableRows rows);
