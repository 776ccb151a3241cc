#include "tests/golden/TableDifference.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace {

using Row = std::vector<std::string>;

struct Table {
  Row header;
  std::vector<Row> rows;
};

// Cells are split at every tab, so the empty cell after a row's trailing tab
// is kept: a lost or added tab is a difference of its own.
Row cellsOf(const std::string& line) {
  Row cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

// A missing final newline is not a row of its own; the byte comparison at
// the end of tableDifference reports it.
Table tableOf(const std::string& text) {
  Table table;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Row cells = cellsOf(text.substr(start, end - start));
    if (first) table.header = std::move(cells);
    else table.rows.push_back(std::move(cells));
    first = false;
    start = end + 1;
  }
  return table;
}

std::string rowNoun(TableRows kind, std::size_t count) {
  const std::string noun = kind == TableRows::Facets ? "facet" : "row";
  return count == 1 ? noun : noun + "s";
}

// Facets are numbered from 1 in the order of the canopy file; a curve point
// is also named by its first cell (the PPFD of the step).
std::string rowName(TableRows kind, const Table& table, std::size_t index) {
  std::string name = rowNoun(kind, 1) + " " + std::to_string(index + 1);
  if (kind == TableRows::CurvePoints && !table.header.empty() && !table.rows[index].empty())
    name += " (" + table.header[0] + " " + table.rows[index][0] + ")";
  return name;
}

// The result table's hourly columns are named by the hour before the
// quantity ("12PPFD"); the facet's own columns ("x1", "leafL") have no hour.
std::string columnName(const Row& header, std::size_t index) {
  const std::string name = index < header.size() ? header[index] : "";
  if (name.empty()) return "column " + std::to_string(index + 1) + " (no name)";
  std::size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
  if (digits > 0 && digits < name.size()) return "hour " + name.substr(0, digits) + ", column " + name;
  return "column " + name;
}

// A carriage return is shown, not obeyed, so a changed line end reads as one.
std::string cellText(const Row& row, std::size_t index) {
  if (index >= row.size()) return "(no cell)";
  if (row[index].empty()) return "(empty)";
  std::string text;
  for (char c : row[index]) text += c == '\r' ? std::string("\\r") : std::string(1, c);
  return text;
}

std::string headerDifference(const Row& expected, const Row& got) {
  const std::size_t n = std::max(expected.size(), got.size());
  for (std::size_t j = 0; j < n; ++j) {
    if (j < expected.size() && j < got.size() && expected[j] == got[j]) continue;
    std::string line = "the header differs at column " + std::to_string(j + 1) + ": expected " +
                       cellText(expected, j) + ", got " + cellText(got, j);
    if (expected.size() != got.size())
      line += " (" + std::to_string(got.size()) + " columns where " + std::to_string(expected.size()) +
              " were expected)";
    return line;
  }
  return "";
}

// When rows are missing or added, says where, if the rows after them match
// the others shifted by the difference in count.
std::string rowCountDifference(const Table& expected, const Table& got, TableRows kind) {
  const std::size_t e = expected.rows.size(), g = got.rows.size();
  if (e == g) return "";
  std::string line = std::to_string(g) + " " + rowNoun(kind, g) + " where " + std::to_string(e) + " " +
                     (e == 1 ? "was" : "were") + " expected";
  const Table& longer = e > g ? expected : got;
  const Table& shorter = e > g ? got : expected;
  const std::size_t extra = longer.rows.size() - shorter.rows.size();
  const auto mismatch = std::mismatch(shorter.rows.begin(), shorter.rows.end(), longer.rows.begin());
  const std::size_t first = static_cast<std::size_t>(mismatch.first - shorter.rows.begin());
  if (!std::equal(shorter.rows.begin() + first, shorter.rows.end(), longer.rows.begin() + first + extra)) return line;
  const std::string which = extra == 1 ? rowName(kind, longer, first)
                                       : rowNoun(kind, extra) + " " + std::to_string(first + 1) + " to " +
                                             std::to_string(first + extra);
  const bool one = extra == 1;
  if (e > g) return line + ": expected " + which + (one ? " is" : " are") + " missing";
  return line + ": " + which + (one ? " is" : " are") + " added";
}

// Rows are compared line by line, over the rows both tables hold.
std::string cellDifference(const Table& expected, const Table& got, TableRows kind) {
  std::size_t differing = 0, compared = 0;
  std::string first;
  const std::size_t rows = std::min(expected.rows.size(), got.rows.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const Row& e = expected.rows[i];
    const Row& g = got.rows[i];
    const std::size_t cells = std::max(e.size(), g.size());
    compared += cells;
    for (std::size_t j = 0; j < cells; ++j) {
      if (j < e.size() && j < g.size() && e[j] == g[j]) continue;
      if (differing++ == 0)
        first = rowName(kind, expected, i) + ", " + columnName(expected.header, j) + ": expected " + cellText(e, j) +
                ", got " + cellText(g, j);
    }
  }
  if (differing == 0) return "";
  return std::to_string(differing) + (differing == 1 ? " cell differs" : " cells differ") + " (of " +
         std::to_string(compared) + " compared); the first at " + first;
}

// Same cells, different bytes: a line end, a final newline or the like.
std::string byteDifference(const std::string& expected, const std::string& got) {
  const auto at = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
  const std::size_t offset = static_cast<std::size_t>(at.first - expected.begin());
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(expected.begin(), at.first, '\n'));
  return "the cells are the same but the bytes differ from byte " + std::to_string(offset + 1) + " (line " +
         std::to_string(line) + ") on: " + std::to_string(got.size()) + " bytes where " +
         std::to_string(expected.size()) + " were expected";
}

}  // namespace

std::string tableDifference(const std::string& expected, const std::string& got, TableRows rows) {
  if (expected == got) return "";
  const Table e = tableOf(expected);
  const Table g = tableOf(got);
  std::string message;
  for (const std::string& line :
       {headerDifference(e.header, g.header), rowCountDifference(e, g, rows), cellDifference(e, g, rows)})
    if (!line.empty()) message += (message.empty() ? "" : "\n") + line;
  return message.empty() ? byteDifference(expected, got) : message;
}
