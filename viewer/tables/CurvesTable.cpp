/*
 * Reads the tab-separated response curves into one PPFD vector and one vector per curve, all of
 * the same length. parseCurvesTable first sorts the header's columns into PPFD and curves, then
 * uses those positions to spread each line of numbers over the vectors. curveCO2 stands apart and
 * takes the CO2 level out of a curve name.
 */
#include "viewer/tables/CurvesTable.h"

#include <fstream>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

CurvesTable parseCurvesTable(std::istream& in, const std::string& name) {
  CurvesTable table;
  std::string line;
  const std::string headerPlace = where(name, 1);
  if (!std::getline(in, line) || isBlankLine(line)) {
    throw ViewerError(kExitBadInput, headerPlace + ": expected the header line PPFD A_100CO2 A_370CO2 A_550CO2");
  }
  const std::vector<std::string> header = splitTabs(line);
  // -1 means not found yet; PPFD may stand in any column.
  int ppfdColumn = -1;
  std::vector<int> curveColumns;
  for (std::size_t col = 0; col < header.size(); ++col) {
    if (header[col].empty()) {
      throw ViewerError(kExitBadInput, headerPlace + ": field " + std::to_string(col + 1) +
                                           " of the header is empty, expected a column name");
    }
    if (header[col] == "PPFD") {
      if (ppfdColumn >= 0) throw ViewerError(kExitBadInput, headerPlace + ": column 'PPFD' appears twice");
      ppfdColumn = static_cast<int>(col);
    } else {
      // curveColumns and curveNames grow together, so one index means the same curve in both and
      // in table.curves. The form of the name is not checked here.
      curveColumns.push_back(static_cast<int>(col));
      table.curveNames.push_back(header[col]);
    }
  }
  if (ppfdColumn < 0 || curveColumns.empty()) {
    throw ViewerError(kExitBadInput, headerPlace +
                                         ": expected a 'PPFD' column and at least one curve column, as in "
                                         "PPFD A_100CO2 A_370CO2 A_550CO2");
  }
  // The inner vectors must exist before the first line appends to them.
  table.curves.resize(curveColumns.size());

  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (isBlankLine(line)) continue;
    const std::string place = where(name, lineNumber);
    const std::vector<std::string> fields = splitTabs(line);
    if (fields.size() != header.size()) {
      throw ViewerError(kExitBadInput, place + ": expected " + std::to_string(header.size()) +
                                           " tab-separated values as in the header, found " +
                                           std::to_string(fields.size()));
    }
    table.ppfd.push_back(parseReal(fields[ppfdColumn], place, "PPFD"));
    for (std::size_t c = 0; c < curveColumns.size(); ++c) {
      table.curves[c].push_back(parseReal(fields[curveColumns[c]], place, table.curveNames[c]));
    }
  }
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  if (table.ppfd.empty()) {
    throw ViewerError(kExitBadInput, where(name, lineNumber) + ": expected lines of numbers after the header");
  }
  return table;
}

CurvesTable readCurvesTable(const std::string& path) {
  std::ifstream file;
  openTable(path, "a curves table", file);
  return parseCurvesTable(file, path);
}

std::string curveCO2(const std::string& curveName) {
  const std::string head = "A_", tail = "CO2";
  // Besides refusing A_CO2, which has no level, this guards the subtraction below: a name shorter
  // than the tail would wrap the unsigned position.
  if (curveName.size() <= head.size() + tail.size()) return "";
  if (curveName.compare(0, head.size(), head) != 0) return "";
  if (curveName.compare(curveName.size() - tail.size(), tail.size(), tail) != 0) return "";
  const std::string level = curveName.substr(head.size(), curveName.size() - head.size() - tail.size());
  double value = 0;
  // The parsed value serves only as a test, and the level is returned as written. A_370CO2 has 8
  // characters, so 8 - 2 - 3 = 3 are taken from position 2.
  return readReal(level, value) ? level : "";
}

}  // namespace viewer
