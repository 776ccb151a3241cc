/*
 * Wraps the shared quoting, trimming and number helpers so that the header search and the row
 * reader treat blanks and separators alike.
 */
#include "import/weatherfiles/CsvFields.h"

#include "formats/QuotedFields.h"
#include "import/common/TextFields.h"

namespace canopyimport {

std::vector<std::string> splitFields(const std::string& line, char separator) {
  return formats::quotedFields(line, separator, " \t\r");
}

bool parseNumber(const std::string& text, double& value) { return readReal(trimmed(text), value); }

bool isMissingMark(const std::string& text) {
  // Trimming and lower-casing first let one spelling of each mark stand for all.
  const std::string t = lowerCase(trimmed(text));
  return t.empty() || t == "na" || t == "n/a" || t == "nan" || t == "null" || t == "-" || t == "---";
}

}  // namespace canopyimport
