#include "import/weatherfiles/CsvFields.h"

#include "import/common/TextFields.h"

namespace canopyimport {

std::vector<std::string> splitFields(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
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
      fields.push_back(trimmed(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(trimmed(field));
  return fields;
}

bool parseNumber(const std::string& text, double& value) { return readReal(trimmed(text), value); }

bool isMissingMark(const std::string& text) {
  const std::string t = lowerCase(trimmed(text));
  return t.empty() || t == "na" || t == "n/a" || t == "nan" || t == "null" || t == "-" || t == "---";
}

}  // namespace canopyimport
