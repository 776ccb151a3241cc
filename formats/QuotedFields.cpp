/*
 * Splits a line in one pass, with a flag that says whether the current character stands inside
 * quotes. Quotes switch the flag and are not kept, and separators count only outside them.
 */
#include "formats/QuotedFields.h"

namespace formats {

namespace {

std::string trimmedOf(const std::string& field, const char* blanks) {
  const std::size_t first = field.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return field.substr(first, field.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::vector<std::string> quotedFields(const std::string& line, char separator, const char* blanks) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one: "a""b" gives a"b.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.push_back(trimmedOf(field, blanks));
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no separator after it, so an empty line gives one empty field and "a,"
  // gives two.
  fields.push_back(trimmedOf(field, blanks));
  return fields;
}

}  // namespace formats
