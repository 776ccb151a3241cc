/*
 * Turns the CSV of a run's profiles into rows of numbers, stopping with a ViewerError at the first
 * line that does not fit. The header is read first and gives the position of each needed column,
 * so columns may stand in any order and others may lie between them. Every later row is read
 * through those positions, which is why its field count is checked before any field is touched.
 */
#include "viewer/tables/ProfileTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// The order matters: parseProfileTable reads its fields by position in this list, so column[0] is
// the hour and column[6] the PPFD.
const char* const kNeeded[] = {"hour", "cut", "layer", "from", "to", "leaf_area_m2", "PPFD_umol_m2_s"};

std::vector<std::string> splitCommas(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  // getline reports no field after a final comma, so the last empty one is added here: "1,2,"
  // gives "1", "2" and "", three fields as the header would count them.
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

// A number, or NaN for the "NA" of an undefined mean.
double numberOrNA(const std::string& field, const std::string& place, const std::string& column) {
  return field == "NA" ? std::nan("") : parseReal(field, place, column);
}

}  // namespace

ProfileTable parseProfileTable(std::istream& in, const std::string& name) {
  ProfileTable table;
  std::string line;
  if (!std::getline(in, line) || isBlankLine(line)) {
    throw ViewerError(kExitBadInput, where(name, 1) + ": expected the header of a profile table (canopyps --profile)");
  }
  const std::vector<std::string> header = splitCommas(line);
  std::size_t column[7];
  for (int k = 0; k < 7; ++k) {
    const auto at = std::find(header.begin(), header.end(), kNeeded[k]);
    if (at == header.end()) {
      throw ViewerError(kExitBadInput, where(name, 1) + ": no column '" + kNeeded[k] +
                                           "': not a profile table (canopyps --profile)");
    }
    column[k] = static_cast<std::size_t>(at - header.begin());
  }
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (isBlankLine(line)) continue;
    const std::string place = where(name, lineNumber);
    const std::vector<std::string> fields = splitCommas(line);
    // Equal counts keep every index in column[] inside fields, since each was found within the
    // header.
    if (fields.size() != header.size()) {
      throw ViewerError(kExitBadInput, place + ": expected " + std::to_string(header.size()) +
                                           " comma-separated values as in the header, found " +
                                           std::to_string(fields.size()));
    }
    ProfileLayerRow row;
    row.hour = parseReal(fields[column[0]], place, "hour");
    const std::string& cut = fields[column[1]];
    if (cut != "height" && cut != "lai") {
      throw ViewerError(kExitBadInput, place + ": column 'cut' is '" + printable(cut) + "', expected height or lai");
    }
    row.byHeight = cut == "height";
    row.layer = parseInteger(fields[column[2]], place, "layer");
    row.from = parseReal(fields[column[3]], place, "from");
    row.to = parseReal(fields[column[4]], place, "to");
    row.leafArea = parseReal(fields[column[5]], place, "leaf_area_m2");
    row.ppfd = numberOrNA(fields[column[6]], place, "PPFD_umol_m2_s");
    // Only the last hour is compared, so the rows of one hour must stand together for it to be
    // listed once.
    if (table.hours.empty() || table.hours.back() != row.hour) table.hours.push_back(row.hour);
    table.rows.push_back(row);
  }
  // The loop ends on a read error as it does at the end of the file; without this test a partly
  // read table would pass for a whole one.
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  if (table.rows.empty()) {
    throw ViewerError(kExitBadInput, where(name, lineNumber) + ": the profile holds no layer (a canopy without leaves?)");
  }
  return table;
}

ProfileTable readProfileTable(const std::string& path) {
  std::ifstream file;
  openTable(path, "a profile table", file);
  return parseProfileTable(file, path);
}

}  // namespace viewer
