/*
 * Reads a table of measurements from delimited text into one vector of numbers per quantity. The
 * text is split into lines, and the first line that names the needed columns fixes both the
 * separator and the column of each quantity. A units row, if present, then settles the factor for
 * each column, and the remaining rows are converted and appended. Entry n of each value vector
 * belongs to entry n of the line numbers. Problems end in a RunFailure whose message names the
 * file, so no partly read data reach the caller.
 */
#include "app/leaf/MeasuredData.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "app/settings/RunFailure.h"
#include "formats/QuotedFields.h"
#include "inputs/TextInput.h"
#include "shared/TextOf.h"
#include "shared/TextWords.h"
#include "shared/StreamText.h"

namespace {

[[noreturn]] void fail(const std::string& message) { throw RunFailure(kExitBadFile, message); }

std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The fields of a line, each trimmed of the blanks isspace knows; a field
// in double quotes may hold the separator, and "" stands for one quote.
std::vector<std::string> fieldsOf(const std::string& line, char separator) {
  return formats::quotedFields(line, separator, " \t\n\v\f\r");
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The field that names quantity q: the name the user gave, else the first
// of its usual names found; -1 when none is there.
int columnOf(const std::vector<std::string>& header, Measured q, const DataRequest& request) {
  const auto given = request.named.find(q);
  const std::vector<std::string> names =
      given != request.named.end() ? std::vector<std::string>{given->second} : usualNames(q);
  // Names are the outer loop, so the order of the usual names decides, not the order of the
  // columns; among equal headings the leftmost wins. Case is ignored. A name given by the user
  // shuts out the usual ones.
  for (const std::string& name : names) {
    for (std::size_t col = 0; col < header.size(); ++col) {
      if (lower(header[col]) == lower(name)) return static_cast<int>(col);
    }
  }
  return -1;
}

// A number as the file writes it: with a decimal comma where the separator
// is no comma.
bool readNumber(std::string field, char separator, double& value) {
  // With ';' as separator "12,5" becomes 12.5, and "1,234" becomes 1.234: a comma is never a
  // thousands mark here.
  if (separator != ',') std::replace(field.begin(), field.end(), ',', '.');
  return parseFiniteReal(field, value);
}

std::string namesOf(Measured q, const DataRequest& request) {
  const auto given = request.named.find(q);
  if (given != request.named.end()) return "'" + given->second + "' (--column)";
  std::string text;
  for (const std::string& name : usualNames(q)) text += (text.empty() ? "" : ", ") + name;
  return "one of " + text;
}

struct Header {
  std::size_t line = 0;  // index into the lines
  char separator = ',';
  std::map<Measured, int> columns;
};

// The first line that names every needed column, with the separator that
// splits it so.
bool findHeader(const std::vector<std::string>& lines, const DataRequest& request, Header& header) {
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Comma comes last, so a tab-separated header with a comma inside a name is still split at its
    // tabs. A line without the separator is passed over, which means a header has at least two
    // fields.
    for (char separator : {'\t', ';', ','}) {
      if (lines[k].find(separator) == std::string::npos) continue;
      const std::vector<std::string> fields = fieldsOf(lines[k], separator);
      std::map<Measured, int> columns;
      bool all = true;
      for (Measured q : request.needed) {
        const int col = columnOf(fields, q, request);
        all = all && col >= 0;
        // May store -1 for a column not found, but such a map is dropped just below and never
        // reaches the header.
        columns[q] = col;
      }
      if (!all) continue;
      for (Measured q : request.optional) {
        const int col = columnOf(fields, q, request);
        // An absent optional quantity gets no entry, so each column index in the header is valid
        // and later code can use it unchecked.
        if (col >= 0) columns[q] = col;
      }
      header = Header{k, separator, columns};
      return true;
    }
  }
  return false;
}

std::string missingColumnsMessage(const std::string& name, const DataRequest& request) {
  std::string text = name + ": no line names the columns this fit needs (";
  for (std::size_t k = 0; k < request.needed.size(); ++k) {
    text += (k ? "; " : "") + std::string(measuredName(request.needed[k])) + ": " + namesOf(request.needed[k], request);
  }
  return text + "); name a column with --column Q=NAME";
}

}  // namespace

MeasuredData parseMeasuredData(const std::string& text, const std::string& name, const DataRequest& request) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline leaves the '\r' of CRLF line ends in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  Header header;
  if (!findHeader(lines, request, header)) fail(missingColumnsMessage(name, request));
  const char separator = header.separator;
  const std::vector<std::string> names = fieldsOf(lines[header.line], separator);

  MeasuredData data;
  data.name = name;
  // A units row under the names: its entry under the first needed column
  // is not a number.
  std::size_t first = header.line + 1;
  std::vector<std::string> units(names.size());
  long unitsLine = 0;
  if (first < lines.size()) {
    const std::vector<std::string> row = fieldsOf(lines[first], separator);
    // The first needed quantity is the probe, so request.needed must not be empty.
    const int col = header.columns.at(request.needed.front());
    double value = 0;
    // A blank cell is no sign of units; the row is then read as data, like a row with a number
    // there.
    if (static_cast<std::size_t>(col) < row.size() && !row[col].empty() && !readNumber(row[col], separator, value)) {
      // A units row may be shorter or longer than the header. Columns it does not reach keep an
      // empty unit, and surplus cells are ignored.
      for (std::size_t c = 0; c < row.size() && c < units.size(); ++c) units[c] = row[c];
      unitsLine = static_cast<long>(first) + 1;
      ++first;
    }
  }

  std::map<Measured, double> factor;
  for (const auto& [q, col] : header.columns) {
    data.columns[q] = names[col];
    data.values[q];
    const auto given = request.scale.find(q);
    // A scale from the request replaces the unit altogether, so a unit that cannot be read does
    // not stop the run for that column.
    if (given != request.scale.end()) {
      factor[q] = given->second;
      continue;
    }
    factor[q] = unitFactor(q, names[col], units[col]);
    // Zero is how unitFactor reports a unit it cannot read; used as a factor it would turn the
    // whole column into zeros.
    if (factor[q] == 0) {
      fail(textOf(name, ":", unitsLine, ": the unit '", printableWord(units[col]), "' of column '", names[col],
                  "' is not one canopyps reads for ", measuredName(q), " (mol m-2 s-1 or mmol m-2 s-1)"));
    }
  }

  for (std::size_t k = first; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    // Blank lines are skipped without being counted as remarks.
    if (trimmed(line).empty()) continue;
    const long lineNumber = static_cast<long>(k) + 1;
    const std::vector<std::string> fields = fieldsOf(line, separator);
    // An instrument writes remarks among its points as lines of one field.
    if (fields.size() == 1) {
      ++data.remarks;
      continue;
    }
    for (const auto& [q, col] : header.columns) {
      // Only the columns in use must be there. With ten names in the header and columns 0 and 3
      // wanted, a row of four fields passes and a row of three is refused.
      if (static_cast<std::size_t>(col) >= fields.size()) {
        fail(textOf(name, ":", lineNumber, ": expected ", names.size(), " fields as the header on line ",
                    header.line + 1, " names, found ", fields.size(), " (no value for ", names[col], ")"));
      }
      double value = 0;
      if (!readNumber(fields[col], separator, value)) {
        fail(textOf(name, ":", lineNumber, ": column '", names[col], "' (", measuredName(q), ") holds '",
                    printableWord(fields[col]), "', not a number"));
      }
      // Each wanted column gets a value or the whole read fails, which keeps the vectors equally
      // long.
      data.values[q].push_back(value * factor[q]);
    }
    // The number counts from 1 in the whole file, with header, units, blank and remark lines
    // included, so a point can be traced back to its line.
    data.lines.push_back(lineNumber);
  }
  // Remarks alone do not count as data: a header followed only by them is refused too.
  if (data.lines.empty()) {
    fail(textOf(name, ":", header.line + 1, ": no line of numbers follows the header"));
  }
  return data;
}

// Takes the whole text in before parsing, so a read error is reported as one and not as a short or
// broken row. The path becomes the name used in the messages.
MeasuredData readMeasuredData(const std::string& path, const DataRequest& request) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(path, file, reason)) fail("cannot open data file '" + path + "': " + reason);
  std::string text;
  if (!readStreamText(file, text)) fail(path + ": read error");
  return parseMeasuredData(text, path, request);
}
