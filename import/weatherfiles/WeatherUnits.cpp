/*
 * Looks up a unit name from a table column and gives the scale and offset that bring its values to
 * the import's unit. Each public function passes its own table to lookUp, which compares names
 * after normalising them.
 */
#include "import/weatherfiles/WeatherUnits.h"

#include <cctype>

namespace canopyimport {

namespace {

// Lower case, without blanks and "^"; "²" becomes "2" and "µ" (either code
// point) becomes "u".
std::string normalised(const std::string& name) {
  std::string in = name, out;
  const std::string squared = "\xC2\xB2", micro = "\xC2\xB5", mu = "\xCE\xBC";
  for (std::size_t i = 0; i < in.size(); ++i) {
    // The signs matched here are two bytes long in UTF-8, so the extra ++i skips the second byte.
    if (in.compare(i, 2, squared) == 0) {
      out += '2';
      ++i;
      continue;
    }
    if (in.compare(i, 2, micro) == 0 || in.compare(i, 2, mu) == 0) {
      out += 'u';
      ++i;
      continue;
    }
    // tolower is undefined for negative values, which a plain char above 127 may have.
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == ' ' || c == '^') continue;
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

// An hour has 3600 s: an hourly energy sum in J becomes a mean in W.
constexpr double kSecondsPerHour = 3600;

// A name must be stored as normalised would return it; "W/m2" with a capital would never match.
struct KnownUnit {
  const char* name;  // normalised
  double scale, offset;
  bool isPpfd;
};

// 3.6 MJ/m2/h * 1e6 / 3600 = 1000 W/m2.
const KnownUnit kRadiationUnits[] = {
    {"w/m2", 1, 0, false},
    {"wh/m2", 1, 0, false},  // one hour's Wh/m2 is the hour's mean W/m2
    {"kj/m2/h", 1e3 / kSecondsPerHour, 0, false},
    {"mj/m2/h", 1e6 / kSecondsPerHour, 0, false},
    {"j/cm2/h", 1e4 / kSecondsPerHour, 0, false},  // 1 cm2 = 1e-4 m2
    {"umol/m2/s", 1, 0, true},
};
// 68 F * 5/9 - 160/9 = 20 C.
const KnownUnit kTemperatureUnits[] = {
    {"c", 1, 0, false},
    {"k", 1, -273.15, false},
    {"f", 5.0 / 9, -32 * 5.0 / 9, false},
};
const KnownUnit kHumidityUnits[] = {
    {"percent", 1, 0, false},
    {"%", 1, 0, false},
    {"fraction", 100, 0, false},
};

// The unit is left untouched when no name matches.
template <std::size_t N>
bool lookUp(const KnownUnit (&units)[N], const std::string& name, ColumnUnit& unit) {
  const std::string n = normalised(name);
  for (const KnownUnit& u : units) {
    if (n != u.name) continue;
    unit = ColumnUnit{u.scale, u.offset, u.isPpfd};
    return true;
  }
  return false;
}

}  // namespace

bool radiationUnitNamed(const std::string& name, ColumnUnit& unit) { return lookUp(kRadiationUnits, name, unit); }
bool temperatureUnitNamed(const std::string& name, ColumnUnit& unit) { return lookUp(kTemperatureUnits, name, unit); }
bool humidityUnitNamed(const std::string& name, ColumnUnit& unit) { return lookUp(kHumidityUnits, name, unit); }

// These lists are written by hand, so a new table row needs its name added here.
const char* radiationUnitList() { return "W/m2, Wh/m2, kJ/m2/h, MJ/m2/h, J/cm2/h, umol/m2/s"; }
const char* temperatureUnitList() { return "C, K, F"; }
const char* humidityUnitList() { return "percent, fraction"; }

}  // namespace canopyimport
