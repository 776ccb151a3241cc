#pragma once
// The text of the model's weather file: one line per clock hour, the seven
// numbers separated by single blanks, as docs/command-line.md reads them:
//   year  day-of-year  hour  air-temperature-C  RH-percent  total-PPFD  diffuse-PPFD
// Column 1 is ignored by the model; it holds the year for the reader.

#include <string>
#include <vector>

#include "import/weatherlines/WeatherModelLines.h"

namespace canopyimport {

// Temperature to 0.01 C, humidity to 0.1 %, PPFD to 0.01 µmol m-2 s-1: finer
// than any weather record, so rounding adds nothing the data do not have.
std::string weatherFileText(const std::vector<ModelWeatherLine>& lines);

}  // namespace canopyimport
