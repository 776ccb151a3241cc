/*
 * Writes and reads the KEY VALUE text of a weather site from one table of keys, which names the
 * field, range and unit of each. The writer walks the table in order; the reader looks each line's
 * key up in it, so lines may come in any order. The reader stops at the first problem, and the
 * site may then be partly filled, so a caller has to look at the problem before using it.
 */
#include "formats/WeatherSiteFile.h"

#include <cstdio>
#include <vector>

#include "shared/TextWords.h"

namespace formats {

namespace {

struct SiteKey {
  const char* name;
  // A pointer to member, so one loop can read or set whichever field of a site the key stands for.
  double WeatherSite::*value;
  double low, high;
  const char* unit;  // the comment the writer puts after the value
};

// The order matters: the required keys come first, and readWeatherSite takes the lines of latitude
// and solarTimeNoon from places 0 and 3.
const SiteKey kKeys[] = {
    {"latitude", &WeatherSite::latitude, -90, 90, "degrees north"},
    {"longitude", &WeatherSite::longitude, -180, 180, "degrees east"},
    {"timezone", &WeatherSite::timezone, -12, 14, "hours ahead of UTC of the weather file's clock"},
    {"solarTimeNoon", &WeatherSite::solarTimeNoon, 0, 24, "clock hour of solar noon"},
    {"nirPerPpfd", &WeatherSite::nirPerPpfd, 0, 10,
     "W m-2 of near-infrared per umol m-2 s-1 of PPFD: the shortwave less its PAR"},
};
// The keys every site file gives; the ones after them are optional.
constexpr std::size_t kRequiredKeys = 4;

std::string formatted(const char* format, double v) {
  char text[40];
  std::snprintf(text, sizeof text, format, v + 0.0);  // + 0.0: no "-0"
  return text;
}

std::string numberText(double v) { return formatted("%.10g", v); }

// The line without its comment.
std::string uncommented(const std::string& line) {
  const std::size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

std::string weatherSitePath(const std::string& weatherPath) { return weatherPath + ".site"; }

std::string weatherSiteText(const WeatherSite& site, const std::string& origin) {
  // The reader drops this line as a comment, which holds as long as `origin` has no line break in
  // it.
  std::string text = "# the site of the weather file beside this one (" + origin +
                     "), written by canopyps-import weather; canopyps compares its parameter file with it\n";
  for (const SiteKey& k : kKeys) {
    const double v = site.*k.value;
    // Leaving the key out reads back as 0, the field's default, which stands for a site without
    // this number.
    if (k.value == &WeatherSite::nirPerPpfd && !(v > 0)) continue;
    text += std::string(k.name) + " " +
            (k.value == &WeatherSite::solarTimeNoon ? formatted("%.3f", v) : numberText(v)) + "   # " + k.unit + "\n";
  }
  return text;
}

WeatherSiteRead readWeatherSite(std::istream& in) {
  WeatherSiteRead r;
  // One entry per key, in table order: the line that gave it, or 0 while none has. Line numbers
  // start at 1, so 0 is free for this.
  std::vector<long> lineOf(sizeof kKeys / sizeof kKeys[0], 0);
  std::string line;
  long number = 0;
  auto fail = [&r](long at, const std::string& why) {
    r.problem = why;
    r.problemLine = at;
    return r;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::vector<std::string> words = splitWords(uncommented(line));
    // Blank and comment lines are passed over but already counted, so problems name the line as an
    // editor shows it.
    if (words.empty()) continue;
    std::size_t k = 0;
    while (k < lineOf.size() && words[0] != kKeys[k].name) ++k;
    if (k == lineOf.size()) return fail(number, "'" + printableWord(words[0]) + "' is no key of a weather site file");
    const SiteKey& key = kKeys[k];
    double v = 0;
    if (words.size() != 2 || !parseFiniteReal(words[1], v)) {
      return fail(number, std::string(key.name) + " needs one number after it");
    }
    // Both ends belong to the range: latitude 90 is taken, 90.1 is not.
    if (v < key.low || v > key.high) {
      return fail(number, std::string(key.name) + " " + words[1] + " is outside " + numberText(key.low) + " to " +
                              numberText(key.high));
    }
    if (lineOf[k] != 0) {
      return fail(number,
                  std::string(key.name) + " is given a second time (first on line " + std::to_string(lineOf[k]) + ")");
    }
    lineOf[k] = number;
    r.site.*key.value = v;
  }
  if (in.bad()) return fail(number + 1, "read error");
  for (std::size_t k = 0; k < kRequiredKeys; ++k) {
    if (lineOf[k] == 0) return fail(0, std::string("no line gives ") + kKeys[k].name);
  }
  r.latitudeLine = lineOf[0];
  r.solarTimeNoonLine = lineOf[3];
  return r;
}

}  // namespace formats
