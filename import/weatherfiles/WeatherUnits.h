#pragma once
// The units a table may give its weather columns in, and how a value in one
// becomes the import's own unit: W m-2 for radiation (or µmol m-2 s-1 when
// the column is PPFD already), degrees C, percent relative humidity.

#include <string>

namespace canopyimport {

// value in the import's unit = value in the file * scale + offset.
struct ColumnUnit {
  double scale = 1;
  double offset = 0;
  bool isPpfd = false;  // radiation only: the column is PPFD, µmol m-2 s-1 (no shortwave conversion)
};

// Radiation units: "W/m2" (a mean over the hour), "Wh/m2" (an hour's sum),
// "kJ/m2/h", "MJ/m2/h", "J/cm2/h", and "umol/m2/s" (PPFD). Blanks, "^", "²"
// and "µ" are allowed ("W m^-2" is not: write W/m2). False for any other name.
bool radiationUnitNamed(const std::string& name, ColumnUnit& unit);
// "C", "K", "F".
bool temperatureUnitNamed(const std::string& name, ColumnUnit& unit);
// "percent" (also "%"), "fraction" (0 to 1).
bool humidityUnitNamed(const std::string& name, ColumnUnit& unit);

// The names each of the three accepts, for messages and help.
const char* radiationUnitList();
const char* temperatureUnitList();
const char* humidityUnitList();

}  // namespace canopyimport
