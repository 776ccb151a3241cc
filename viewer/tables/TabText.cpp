/*
 * Shared helpers for the table readers: they open files, split lines and turn fields into numbers.
 * The number parsers accept a field only if the conversion uses all of it, and raise a ViewerError
 * built from the caller's place and column.
 */
#include "viewer/tables/TabText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "viewer/tables/ViewerError.h"

namespace viewer {

// Empty fields inside the line are kept so that later ones hold their column:
// "a<TAB><TAB>b<TAB><TAB>" gives "a", "" and "b". A line of tabs alone gives no field.
std::vector<std::string> splitTabs(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type tab = text.find('\t', start);
    fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  while (!fields.empty() && fields.back().empty()) fields.pop_back();
  return fields;
}

bool isBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

void openTable(const std::string& path, const std::string& what, std::ifstream& file) {
  std::error_code ignored;
  // Tested first because some platforms open a folder as a stream and fail only at the first read.
  // With the error code a missing path does not throw here and falls through to the open below.
  if (std::filesystem::is_directory(path, ignored)) {
    throw ViewerError(kExitBadInput, path + ": is a folder, expected " + what);
  }
  file.open(path);
  if (!file.is_open()) throw ViewerError(kExitBadInput, path + ": cannot open " + what);
}

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

bool readReal(const std::string& word, double& value) {
  const char* begin = word.c_str();
  char* end = nullptr;
  // strtod sets errno but never clears it, so an earlier ERANGE would otherwise refuse a good
  // number.
  errno = 0;
  const double v = std::strtod(begin, &end);
  // "1.5cm" stops before its end, "1e999" overflows, and "nan" and "inf" convert but are not
  // finite; all are refused, and value keeps what it held.
  if (word.empty() || end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string printable(const std::string& text) {
  const std::size_t kShown = 60;
  std::string out;
  for (std::size_t k = 0; k < text.size() && k < kShown; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c >= 0x20 && c <= 0x7e) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > kShown) out += "...";
  return out;
}

namespace {

std::string shown(const std::string& field) { return field.empty() ? "an empty field" : "'" + printable(field) + "'"; }

}  // namespace

double parseReal(const std::string& field, const std::string& place, const std::string& column) {
  double value = 0;
  if (!readReal(field, value)) {
    throw ViewerError(kExitBadInput,
                      place + ": column '" + column + "': expected a finite number, found " + shown(field));
  }
  return value;
}

int parseInteger(const std::string& field, const std::string& place, const std::string& column) {
  const char* begin = field.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  // long may be wider than int, so the int range is tested apart from ERANGE. "12.0" is refused
  // because the conversion stops at the point.
  if (field.empty() || end == begin || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
    throw ViewerError(kExitBadInput, place + ": column '" + column + "': expected an integer, found " + shown(field));
  }
  return static_cast<int>(v);
}

}  // namespace viewer
