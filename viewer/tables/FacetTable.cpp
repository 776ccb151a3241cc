/*
 * Reads a facet result table in two stages: readHeader works out from the column names which field
 * holds what and which hours there are, and readDataLine uses that Layout for each line. A header
 * that lacks a column and a line with another number of fields are both rejected, so the later
 * lookups need no check. Hours keep the same order in the table, the layout and each facet, so one
 * hour index serves all three.
 */
#include "viewer/tables/FacetTable.h"

#include <fstream>
#include <map>

#include "viewer/tables/TabText.h"
#include "viewer/tables/ViewerError.h"

namespace viewer {

// Compares exactly: 12 and 12.0 are the same hour once parsed, but a merely close value is not
// found.
int FacetTable::hourIndex(double hour) const {
  for (std::size_t i = 0; i < hours.size(); ++i) {
    if (hours[i] == hour) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// The order matters: readDataLine addresses these by position, 9 being leafID and 16 facetS. A
// change here needs the same change there and in kFixedCount.
const char* const kFixedNames[] = {"x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3",
                                   "leafID", "leafL", "pos", "SPAD", "Kt", "Kr", "NpArea", "facetS"};
constexpr int kFixedCount = 17;
// Also addressed by position in readDataLine. None of these names is the end of another, so a
// column fits at most one of them.
const char* const kHourlyNames[] = {"PPFD", "Isat", "RbcLim", "Tleaf", "gs", "Ci", "A"};
constexpr int kHourlyCount = 7;

// The tail must be shorter than the whole string, so a bare PPFD does not count as an hourly
// column.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Where each value of a data line goes, worked out once from the header.
struct Layout {
  int fieldCount = 0;
  int fixed[kFixedCount];                 // field index of each fixed column
  std::vector<std::vector<int>> hourly;   // per hour, field index of each hourly column
};

Layout readHeader(const std::string& line, const std::string& name, FacetTable& table) {
  const std::string place = where(name, 1);
  const std::vector<std::string> fields = splitTabs(line);
  Layout layout;
  layout.fieldCount = static_cast<int>(fields.size());
  // -1 marks a column not found; the checks after the loop let none through.
  for (int& f : layout.fixed) f = -1;
  std::map<std::string, int> seen;

  for (int col = 0; col < layout.fieldCount; ++col) {
    const std::string& field = fields[col];
    if (field.empty()) {
      throw ViewerError(kExitBadInput, place + ": field " + std::to_string(col + 1) +
                                           " of the header is empty, expected a column name");
    }
    // emplace does not insert a name that is already there, which reveals duplicates, even among
    // columns that are otherwise ignored.
    if (!seen.emplace(field, col).second) {
      throw ViewerError(kExitBadInput, place + ": column '" + printable(field) + "' appears twice in the header");
    }
    bool known = false;
    for (int k = 0; k < kFixedCount && !known; ++k) {
      if (field == kFixedNames[k]) {
        layout.fixed[k] = col;
        known = true;
      }
    }
    // An hourly column is an hour value followed directly by a quantity name.
    for (int q = 0; q < kHourlyCount && !known; ++q) {
      if (!endsWith(field, kHourlyNames[q])) continue;
      // 12.5Tleaf splits into the label 12.5 and the quantity at q = 3.
      const std::string label = field.substr(0, field.size() - std::string(kHourlyNames[q]).size());
      if (label.empty()) continue;
      double hour = 0;
      // A quantity's name after something that is no hour would otherwise
      // drop that hour's column without a word.
      if (!readReal(label, hour)) {
        throw ViewerError(kExitBadInput, place + ": column '" + printable(field) + "' names no hour: '" +
                                             printable(label) + "' is not a finite number");
      }
      known = true;
      int h = table.hourIndex(hour);
      // Catches one hour spelled in two ways: 12PPFD and 12.0PPFD differ as text and pass the
      // duplicate check above, but both parse to 12.
      if (h >= 0 && layout.hourly[h][q] >= 0) {
        throw ViewerError(kExitBadInput, place + ": column '" + printable(field) + "' repeats hour " +
                                             table.hourLabels[h] + " (column '" + table.hourLabels[h] +
                                             kHourlyNames[q] + "')");
      }
      if (h < 0) {
        // Only an hour's first column is held to the order, and comparing with the last hour is
        // enough because the list is already increasing. Further columns of a known hour may come
        // later, so 12PPFD 13PPFD 12Isat is accepted.
        if (!table.hours.empty() && hour <= table.hours.back()) {
          throw ViewerError(kExitBadInput, place + ": hours must increase from left to right, but hour " + label +
                                               " follows hour " + table.hourLabels.back());
        }
        // hours, hourLabels and layout.hourly must grow together, as h indexes all three.
        table.hours.push_back(hour);
        table.hourLabels.push_back(label);
        layout.hourly.emplace_back(kHourlyCount, -1);
        h = static_cast<int>(table.hours.size()) - 1;
      }
      layout.hourly[h][q] = col;
    }
    // Columns of neither kind are left alone, so that added columns do not
    // break the viewer.
  }

  for (int k = 0; k < kFixedCount; ++k) {
    if (layout.fixed[k] < 0) {
      throw ViewerError(kExitBadInput, place + ": no column '" + kFixedNames[k] +
                                           "' in the header; expected a facet result table starting "
                                           "x1 y1 z1 x2 y2 z2 x3 y3 z3 leafID ... facetS");
    }
  }
  // A table without hourly columns passes this check and has zero hours.
  for (std::size_t h = 0; h < layout.hourly.size(); ++h) {
    for (int q = 0; q < kHourlyCount; ++q) {
      if (layout.hourly[h][q] < 0) {
        throw ViewerError(kExitBadInput, place + ": hour " + table.hourLabels[h] + " has no column '" +
                                             table.hourLabels[h] + kHourlyNames[q] +
                                             "'; every hour needs PPFD Isat RbcLim Tleaf gs Ci A");
      }
    }
  }
  return layout;
}

FacetRecord readDataLine(const std::vector<std::string>& fields, const Layout& layout, const std::string& place) {
  FacetRecord f;
  auto real = [&](int k) { return parseReal(fields[layout.fixed[k]], place, kFixedNames[k]); };
  for (int i = 0; i < 3; ++i) {
    f.v[i].x = real(3 * i);
    f.v[i].y = real(3 * i + 1);
    f.v[i].z = real(3 * i + 2);
  }
  f.leafID = parseInteger(fields[layout.fixed[9]], place, kFixedNames[9]);
  f.leafL = real(10);
  f.pos = real(11);
  f.SPAD = real(12);
  f.Kt = real(13);
  f.Kr = real(14);
  f.NpArea = real(15);
  f.facetS = real(16);
  if (f.facetS < 0) {
    throw ViewerError(kExitBadInput,
                      place + ": column 'facetS': expected an area >= 0, found " + printable(fields[layout.fixed[16]]));
  }

  // layout.hourly follows table.hours, so f.hours[h] belongs to table.hours[h]; canopyTotals
  // relies on this.
  for (const std::vector<int>& cols : layout.hourly) {
    auto hourly = [&](int q) { return parseReal(fields[cols[q]], place, kHourlyNames[q]); };
    HourResult r;
    r.PPFD = hourly(0);
    r.Isat = hourly(1);
    r.RbcLim = parseInteger(fields[cols[2]], place, kHourlyNames[2]);
    // canopyTotals counts any value but 1 as light-limited, so other numbers are stopped here.
    if (r.RbcLim != 0 && r.RbcLim != 1) {
      throw ViewerError(kExitBadInput,
                        place + ": column 'RbcLim': expected 0 or 1, found " + printable(fields[cols[2]]));
    }
    r.Tleaf = hourly(3);
    r.gs = hourly(4);
    r.Ci = hourly(5);
    r.A = hourly(6);
    f.hours.push_back(r);
  }
  return f;
}

}  // namespace

FacetTable parseFacetTable(std::istream& in, const std::string& name) {
  FacetTable table;
  std::string line;
  if (!std::getline(in, line) || isBlankLine(line)) {
    throw ViewerError(kExitBadInput, where(name, 1) + ": expected the header line of a facet result table");
  }
  const Layout layout = readHeader(line, name, table);

  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (isBlankLine(line)) continue;
    const std::string place = where(name, lineNumber);
    const std::vector<std::string> fields = splitTabs(line);
    // The count includes the ignored columns. Without this test a short line would be indexed past
    // its end.
    if (static_cast<int>(fields.size()) != layout.fieldCount) {
      throw ViewerError(kExitBadInput, place + ": expected " + std::to_string(layout.fieldCount) +
                                           " tab-separated values as in the header, found " +
                                           std::to_string(fields.size()));
    }
    table.facets.push_back(readDataLine(fields, layout, place));
  }
  if (in.bad()) throw ViewerError(kExitBadInput, name + ": read error after line " + std::to_string(lineNumber));
  // A header with no data lines gives a table with its hours and no facets, not an error.
  return table;
}

FacetTable readFacetTable(const std::string& path) {
  std::ifstream file;
  openTable(path, "a facet result table", file);
  return parseFacetTable(file, path);
}

}  // namespace viewer
