/*
 * Splits each non-blank line by each candidate separator and returns the first split that holds
 * all wanted names. Along the way the best failure is kept in a Closest, so that noHeader can
 * point at the likeliest line and name what it lacks. Columns come back in the order of `wanted`,
 * repeats included, so callers can index them by position.
 */
#include "import/weatherfiles/CsvHeader.h"

#include <algorithm>

#include "import/common/TextFields.h"
#include "import/weatherfiles/CsvFields.h"
#include "import/weatherfiles/WeatherErrors.h"

namespace canopyimport {

namespace {

// The field without a trailing unit: "temperature_2m (°C)" -> "temperature_2m".
std::string withoutUnit(const std::string& field) {
  const std::size_t open = field.find_last_of("([");
  // A field that is nothing but a bracketed text keeps it, as no name would be left.
  if (open == std::string::npos || open == 0) return field;
  const char close = field[open] == '(' ? ')' : ']';
  // Only a bracket that closes at the very end is a unit: "flux (a) b" stays whole.
  if (field.back() != close) return field;
  return trimmed(field.substr(0, open));
}

// Field index of `name` in `fields`: an exact match first, then a match
// without the unit; fields.size() when none.
std::size_t columnOf(const std::vector<std::string>& fields, const std::string& name) {
  // Two full passes, so that an exact "temp" further right still beats "temp (°C)" further left.
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k] == name) return k;
  }
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (withoutUnit(fields[k]) == name) return k;
  }
  return fields.size();
}

// The closest line so far, for the message when no line is the header.
struct Closest {
  std::size_t lineIndex = 0;
  std::size_t found = 0;
  std::vector<std::string> fields;
  std::vector<std::string> missing;
};

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t k = 0; k < names.size(); ++k) out += (k ? ", '" : "'") + names[k] + "'";
  return out;
}

ImportError noHeader(const Closest& closest, const std::string& file) {
  std::string columns;
  for (std::size_t k = 0; k < closest.fields.size() && k < 12; ++k) {
    const std::string shown = shownText(closest.fields[k]);
    columns += (k ? ", " : "") + shown.substr(1, shown.size() - 2);  // without its quotes
  }
  if (closest.fields.size() > 12) columns += ", ...";
  const std::string lacks = closest.missing.size() == 1 ? "no column named " : "no columns named ";
  return weatherFileError(file, static_cast<long>(closest.lineIndex + 1),
                          "no header line names all the columns asked for: this line comes closest and has " + lacks +
                              quotedList(closest.missing) + " (its columns: " + columns + ")");
}

}  // namespace

CsvHeader findCsvHeader(const std::vector<std::string>& lines, const std::vector<std::string>& wanted, char separator,
                        const std::string& file) {
  const std::vector<char> separators = separator ? std::vector<char>{separator} : std::vector<char>{',', ';', '\t'};
  Closest closest;
  bool anyLine = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimmed(lines[i]).empty()) continue;
    for (char sep : separators) {
      const std::vector<std::string> fields = splitFields(lines[i], sep);
      CsvHeader header{i, sep, {}};
      std::vector<std::string> missing;
      for (const std::string& name : wanted) {
        const std::size_t k = columnOf(fields, name);
        // A name may be wanted twice, as when one column gives both date and hour; the message
        // should list it once.
        const bool named = std::find(missing.begin(), missing.end(), name) != missing.end();
        if (k == fields.size() && !named) missing.push_back(name);
        // For a missing name this is fields.size(), no valid index, but a header with one is never
        // returned.
        header.columns.push_back(k);
      }
      if (missing.empty()) return header;
      const std::size_t found = wanted.size() - missing.size();
      // On a tie the earlier split stays. anyLine lets the first split in even when it holds none
      // of the names.
      if (!anyLine || found > closest.found) closest = Closest{i, found, fields, missing};
      anyLine = true;
    }
  }
  if (!anyLine) throw weatherFileError(file, 0, "the file is empty: no header line");
  throw noHeader(closest, file);
}

}  // namespace canopyimport
