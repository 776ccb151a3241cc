/*
 * Reads light values per facet and hour, split by kind and side, and checks each row against the
 * FacetTable of the same run. Rows must go through all hours of one facet before the next, in that
 * table's order: parseLongTable derives facet and hour from the number of rows read so far, and
 * readRow compares them with what the row says. The light entries can then be indexed by position,
 * as facet times the number of hours plus hour.
 */
#include "viewer/tables/LongTableFile.h"

#include <fstream>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

namespace {

// The columns read, by their header names; the leaf results are the wide
// table's and are not read again.
enum Column { kFacet, kLeaf, kHour, kArea, kDirectFront, kDirectBack, kDiffuseFront, kDiffuseBack,
              kScatteredFront, kScatteredBack, kColumnCount };
const char* const kNames[kColumnCount] = {"facet", "leaf", "hour", "area_cm2", "direct_front_umol_s",
                                          "direct_back_umol_s", "diffuse_front_umol_s", "diffuse_back_umol_s",
                                          "scattered_front_umol_s", "scattered_back_umol_s"};

std::vector<std::string> splitCommas(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// Where each column is in a row; the plant column is -1 when there is none.
struct Layout {
  int fieldCount = 0;
  int at[kColumnCount];
  int plant = -1;
};

Layout readHeader(const std::string& line, const std::string& name) {
  const std::vector<std::string> fields = splitCommas(line);
  Layout layout;
  layout.fieldCount = static_cast<int>(fields.size());
  for (int k = 0; k < kColumnCount; ++k) {
    layout.at[k] = -1;
    // The scan does not stop at a match, so the last of several equal names is the one used.
    for (int col = 0; col < layout.fieldCount; ++col) {
      if (fields[col] == kNames[k]) layout.at[k] = col;
    }
    if (layout.at[k] < 0) {
      throw ViewerError(kExitBadInput, where(name, 1) + ": no column '" + kNames[k] +
                                           "' in the header; expected the long table of a run (--long)");
    }
  }
  // Looked up apart from the required names, since a table without plants is no error. Columns
  // with other names are ignored.
  for (int col = 0; col < layout.fieldCount; ++col) {
    if (fields[col] == "plant") layout.plant = col;
  }
  return layout;
}

// A row with leaf 7 where leaf 5 is due reads "leaf 7 where the facet table has leaf 5". This
// always throws, so the code after each check in readRow can rely on the values agreeing.
[[noreturn]] void notTheTable(const std::string& place, const std::string& what, const std::string& found,
                              const std::string& expected) {
  throw ViewerError(kExitBadInput, place + ": " + what + " " + printable(found) + " where the facet table has " +
                                       expected + ": the long table belongs to another run");
}

// One row: the facet and hour it must be, checked against the wide table.
void readRow(const std::vector<std::string>& fields, const Layout& layout, const std::string& place,
             const FacetTable& table, std::size_t facet, std::size_t hour, FacetLight& light) {
  const FacetRecord& f = table.facets[facet];
  const int leaf = parseInteger(fields[layout.at[kLeaf]], place, kNames[kLeaf]);
  if (leaf != f.leafID) notTheTable(place, "leaf", fields[layout.at[kLeaf]], "leaf " + std::to_string(f.leafID));
  // Hours are compared as text, so 12.0 does not match the label 12.
  const std::string& label = fields[layout.at[kHour]];
  if (label != table.hourLabels[hour]) notTheTable(place, "hour", label, "hour " + table.hourLabels[hour]);
  const double area = parseReal(fields[layout.at[kArea]], place, kNames[kArea]);
  // The comparison is exact: both files must write the area so that it parses to the same double.
  if (area != f.facetS) notTheTable(place, "area", fields[layout.at[kArea]], "another area");

  const int number = parseInteger(fields[layout.at[kFacet]], place, kNames[kFacet]);
  // FacetTable holds no facet number, so the row of the first hour supplies it and the later hours
  // must repeat it. That leaves one number per facet, and one plant if the column exists, while
  // the light has one entry per row.
  if (hour == 0) {
    light.canopyNumbers.push_back(number);
    if (layout.plant >= 0) light.plants.push_back(parseInteger(fields[layout.plant], place, "plant"));
  } else if (number != light.canopyNumbers.back()) {
    notTheTable(place, "facet", fields[layout.at[kFacet]], "the hours of facet " +
                                                               std::to_string(light.canopyNumbers.back()));
  }
  auto real = [&](Column c) { return parseReal(fields[layout.at[c]], place, kNames[c]); };
  LightByKind k;
  k.directFront = real(kDirectFront);
  k.directBack = real(kDirectBack);
  k.diffuseFront = real(kDiffuseFront);
  k.diffuseBack = real(kDiffuseBack);
  k.scatteredFront = real(kScatteredFront);
  k.scatteredBack = real(kScatteredBack);
  // Added once per row, after all checks: parseLongTable counts these entries to place the next
  // row.
  light.light.push_back(k);
}

}  // namespace

FacetLight parseLongTable(std::istream& in, const std::string& name, const FacetTable& table) {
  std::string line;
  if (!std::getline(in, line) || isBlankLine(line)) {
    throw ViewerError(kExitBadInput, where(name, 1) + ": expected the header line of a long table");
  }
  const Layout layout = readHeader(line, name);
  const std::size_t hours = table.hours.size();
  const std::size_t rows = table.facets.size() * hours;
  FacetLight light;
  light.light.reserve(rows);
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (isBlankLine(line)) continue;
    const std::string place = where(name, lineNumber);
    const std::size_t row = light.light.size();
    // Must come before the division below: without hours, rows is 0 and the first data row stops
    // here instead of dividing by zero.
    if (row == rows) {
      throw ViewerError(kExitBadInput, place + ": more rows than the facet table's " +
                                           std::to_string(table.facets.size()) + " facets at " +
                                           std::to_string(hours) + " hours: the long table belongs to another run");
    }
    const std::vector<std::string> fields = splitCommas(line);
    if (static_cast<int>(fields.size()) != layout.fieldCount) {
      throw ViewerError(kExitBadInput, place + ": expected " + std::to_string(layout.fieldCount) +
                                           " comma-separated values as in the header, found " +
                                           std::to_string(fields.size()));
    }
    // With 3 hours, row 7 is facet 2 at hour index 1, all counted from 0.
    readRow(fields, layout, place, table, row / hours, row % hours, light);
  }
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  // Surplus rows were stopped in the loop, so what fails here is a file that ends too early.
  if (light.light.size() != rows) {
    throw ViewerError(kExitBadInput, name + ": " + std::to_string(light.light.size()) + " rows, but the facet table's " +
                                         std::to_string(table.facets.size()) + " facets at " + std::to_string(hours) +
                                         " hours need " + std::to_string(rows) +
                                         ": the long table belongs to another run");
  }
  return light;
}

FacetLight readLongTable(const std::string& path, const FacetTable& table) {
  std::ifstream file;
  openTable(path, "a long table", file);
  return parseLongTable(file, path, table);
}

}  // namespace viewer
