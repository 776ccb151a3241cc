#pragma once
// The small weather files the weather import's tests write for themselves
// (an EPW year cut down to a few days, hourly CSV exports), the import run
// in-process, and the model's weather file read back as numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "import/weather/WeatherCommand.h"
#include "tests/import/ImportTestSupport.h"

namespace weathertest {

// `canopyps-import weather ARGS` in-process.
inline importtest::Run importWeather(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  importtest::Run r;
  r.status = runWeatherImport(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// One hourly EPW record: radiation of the hour ending at `hour` (1-24),
// temperature and humidity at `hour`.
struct EpwRecord {
  int year = 2005, month = 7, day = 19, hour = 1;
  double temperature = 20;  // C
  double humidity = 50;     // %
  double global = 0;        // Wh/m2
  double diffuse = 0;       // Wh/m2
};

// The LOCATION line of the fixtures: Champaign, Illinois (40.04 N,
// 88.28 W, UTC-6, 213 m).
inline const char* const kChampaignLocation = "LOCATION,Champaign,IL,USA,TMY3,725315,40.04,-88.28,-6.0,213.0";

// A data line with all 35 EPW fields: the four the import reads at fields
// 7, 9, 14 and 16, the others with values a real file could hold (dew
// point 12, pressure 98000, direct normal radiation twice the global, ...),
// so that a field index off by one shows.
inline std::string epwDataLine(const EpwRecord& r) {
  std::ostringstream s;
  s << r.year << ',' << r.month << ',' << r.day << ',' << r.hour << ",60,"
    << "?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9," << r.temperature << ",12.0," << r.humidity
    << ",98000,1300,1360,350," << r.global << ',' << 2 * r.global + 7 << ',' << r.diffuse << ',' << 110 * r.global
    << ",0,0,0,180,3.1,5,3,16.1,77777,9,999999999,30,0.1,0,88,0.2,0,1";
  return s.str();
}

// A whole EPW file: the eight header lines, then the records.
inline std::string epwFile(const std::vector<EpwRecord>& records, const std::string& location = kChampaignLocation,
                           const std::string& dataPeriods = "DATA PERIODS,1,1,Data,Sunday, 7/18, 7/20") {
  std::string text = location + "\n";
  text += "DESIGN CONDITIONS,0\nTYPICAL/EXTREME PERIODS,0\nGROUND TEMPERATURES,0\n";
  text += "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\nCOMMENTS 1,written by the test\nCOMMENTS 2,\n";
  text += dataPeriods + "\n";
  for (const EpwRecord& r : records) text += epwDataLine(r) + "\n";
  return text;
}

// Hours 1 to 24 of a day with no radiation; temperature `base` + hour / 10
// and humidity 40 + hour, so that every hour's values tell which record
// they came from.
inline std::vector<EpwRecord> epwNight(int month, int day, double base, int year = 2005) {
  std::vector<EpwRecord> day24;
  for (int h = 1; h <= 24; ++h) {
    EpwRecord r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.hour = h;
    r.temperature = base + h / 10.0;
    r.humidity = 40 + h;
    day24.push_back(r);
  }
  return day24;
}

// A clear 19 July at Champaign (18 to 20 July in the file): global
// radiation a sine from 5:00 to 19:00 (Wh/m2 of the hour ending at each
// record), a quarter of it diffuse, centred on 12:00. With
// `afternoonShare` below 1, clouds from 13:00 on let only that share of it
// through, nine tenths of it diffuse.
inline std::string clearDayEpw(double afternoonShare = 1) {
  std::vector<EpwRecord> records = epwNight(7, 18, 15);
  std::vector<EpwRecord> day = epwNight(7, 19, 18);
  for (EpwRecord& r : day) {
    const double middle = r.hour - 0.5;
    if (middle > 5 && middle < 19) {
      const bool clouded = middle > 13 && afternoonShare < 1;
      r.global = std::round(950 * std::sin(M_PI * (middle - 5) / 14) * (clouded ? afternoonShare : 1));
      r.diffuse = std::round((clouded ? 0.9 : 0.25) * r.global);
    }
  }
  records.insert(records.end(), day.begin(), day.end());
  const std::vector<EpwRecord> after = epwNight(7, 20, 16);
  records.insert(records.end(), after.begin(), after.end());
  return epwFile(records);
}

// A line of the model's weather file as numbers.
struct WeatherLine {
  double c[7] = {};
  int year() const { return static_cast<int>(c[0]); }
  int day() const { return static_cast<int>(c[1]); }
  double hour() const { return c[2]; }
  double temperature() const { return c[3]; }
  double humidity() const { return c[4]; }
  double total() const { return c[5]; }
  double diffuse() const { return c[6]; }
};

// Fails the test on a line that is not seven numbers.
inline std::vector<WeatherLine> readWeatherFile(const std::string& path) {
  std::vector<WeatherLine> lines;
  for (const std::string& text : importtest::linesOf(importtest::readFile(path))) {
    std::istringstream in(text);
    WeatherLine l;
    for (double& v : l.c) in >> v;
    std::string rest;
    EXPECT_TRUE(in && !(in >> rest)) << path << ": not seven numbers: " << text;
    lines.push_back(l);
  }
  return lines;
}

// The value the report prints after "KEY " at the start of a line.
inline double reportedValue(const std::string& report, const std::string& key) {
  for (const std::string& line : importtest::linesOf(report)) {
    if (line.rfind(key + " ", 0) == 0) return std::stod(line.substr(key.size() + 1));
  }
  ADD_FAILURE() << "no line '" << key << " ...' in:\n" << report;
  return 0;
}

// Default PPFD per W of global shortwave: 0.45 x 4.57 umol/J.
constexpr double kPpfdPerWatt = 2.0565;

}  // namespace weathertest
