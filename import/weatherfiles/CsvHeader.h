#pragma once
// Finds the header of an exported table: the first line that names every
// column asked for. Exports often put lines about the site or the query
// above it (Open-Meteo writes latitude, longitude, ... and a blank line
// first), so the header is searched, not assumed to be line 1.

#include <string>
#include <vector>

namespace canopyimport {

struct CsvHeader {
  std::size_t lineIndex = 0;  // index into the file's lines (line lineIndex + 1)
  char separator = ',';
  std::vector<std::size_t> columns;  // field index of each wanted name, in the order asked
};

// Searches `lines` for the header holding every name of `wanted`, split by
// `separator` or, when it is 0, by the first of ',', ';' and tab that holds
// them all. A header field matches a name when it equals it, or when it
// equals it followed by a unit in parentheses or brackets
// ("temperature_2m (°C)" matches "temperature_2m"); an exact match wins.
// Throws an ImportError naming `file`, the line that came closest and the
// names it lacks, when no line holds them all.
CsvHeader findCsvHeader(const std::vector<std::string>& lines, const std::vector<std::string>& wanted, char separator,
                        const std::string& file);

}  // namespace canopyimport
