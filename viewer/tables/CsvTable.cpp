/*
 * Reads comma-separated text into rows of strings that are looked up by header name and turned
 * into numbers only on request. parseCsvTable makes sure that each row has as many fields as the
 * header, so a position from column() fits every row and can be passed to real(). Quotes have no
 * special meaning: every comma separates.
 */
#include "viewer/tables/CsvTable.h"

#include <fstream>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// Empty fields are kept, so the count is the number of commas plus one: "a,,b" gives three fields.
// A final carriage return is dropped, as it would otherwise become part of the last name or value.
std::vector<std::string> splitCommas(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace

// The first match wins if a name occurs twice.
std::size_t CsvTable::column(const std::string& columnName) const {
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == columnName) return c;
  }
  throw ViewerError(kExitBadInput, where(name, 1) + ": no column '" + printable(columnName) + "' in the header");
}

bool CsvTable::has(const std::string& columnName) const {
  for (const std::string& c : columns) {
    if (c == columnName) return true;
  }
  return false;
}

// Both indexes must be in range. The stored line number keeps the message right even where blank
// lines were skipped.
double CsvTable::real(std::size_t row, std::size_t c) const {
  return parseReal(rows[row][c], where(name, lineNumbers[row]), columns[c]);
}

CsvTable parseCsvTable(std::istream& in, const std::string& name) {
  CsvTable table;
  table.name = name;
  std::string line;
  if (!std::getline(in, line) || isBlankLine(line)) {
    throw ViewerError(kExitBadInput, where(name, 1) + ": expected a header of comma-separated column names");
  }
  table.columns = splitCommas(line);
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (isBlankLine(line)) continue;
    std::vector<std::string> fields = splitCommas(line);
    if (fields.size() != table.columns.size()) {
      throw ViewerError(kExitBadInput, where(name, lineNumber) + ": expected " + std::to_string(table.columns.size()) +
                                           " comma-separated values as in the header, found " +
                                           std::to_string(fields.size()));
    }
    table.rows.push_back(std::move(fields));
    table.lineNumbers.push_back(lineNumber);
  }
  // getline stops at the end as well as on a failure; bad() tells a read error from the normal
  // end.
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  if (table.rows.empty()) {
    throw ViewerError(kExitBadInput, where(name, lineNumber) + ": expected lines of values after the header");
  }
  return table;
}

CsvTable readCsvTable(const std::string& path, const std::string& what) {
  std::ifstream file;
  openTable(path, what, file);
  return parseCsvTable(file, path);
}

// A file that is empty or cannot be opened gives false rather than an error, so this can test a
// file's kind before it is read.
bool csvHeaderHas(const std::string& path, const std::string& column) {
  std::ifstream file(path);
  std::string line;
  if (!std::getline(file, line)) return false;
  for (const std::string& c : splitCommas(line)) {
    if (c == column) return true;
  }
  return false;
}

}  // namespace viewer
