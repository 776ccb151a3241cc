// The day `--day N` names is the same calendar day in an EPW file and in a
// CSV table that hold the same dates: day N of the file's own year, 29
// February counted in a leap year whether or not the file holds it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

// Nights of 17 to 20 July of `year`, each day's temperatures marking its
// date (base 17 for the 17th, ...), in both formats.
std::vector<EpwRecord> julyNights(int year) {
  std::vector<EpwRecord> records;
  for (int day = 17; day <= 20; ++day) {
    const std::vector<EpwRecord> night = epwNight(7, day, day, year);
    records.insert(records.end(), night.begin(), night.end());
  }
  return records;
}

// The same records as a CSV table stamped at the end of each hour, as the
// EPW file is (hour 24 is 0:00 of the next day).
std::string csvOf(const std::vector<EpwRecord>& records) {
  std::string text = "time,g,d,t,rh\n";
  for (const EpwRecord& r : records) {
    const bool midnight = r.hour == 24;
    char row[96];
    std::snprintf(row, sizeof row, "%04d-%02d-%02dT%02d:00,0,0,%.6f,%.6f\n", r.year, r.month,
                  midnight ? r.day + 1 : r.day, midnight ? 0 : r.hour, r.temperature, r.humidity);
    text += row;
  }
  return text;
}

const std::vector<std::string> kCsvColumns = {"--time", "time", "--global", "g", "--diffuse", "d",
                                              "--temperature", "t", "--humidity", "rh", "--stamp", "end"};

importtest::Run importDay(const std::string& file, int day, const std::string& out, bool csv) {
  std::vector<std::string> args = {file, "--day", std::to_string(day), "-o", out};
  if (csv) args.insert(args.end(), kCsvColumns.begin(), kCsvColumns.end());
  for (const char* site : {"--latitude", "40.04", "--longitude", "-88.28", "--timezone", "-6"}) args.push_back(site);
  return importWeather(args);
}

TEST(WeatherDayOfYear, EpwAndCsvPickTheSameDayInALeapAndACommonYear) {
  const struct {
    int year;
    int day;        // --day
    int dateOfJuly; // the date whose records are written
  } cases[] = {{2020, 200, 18}, {2021, 200, 19}, {2020, 201, 19}, {2021, 199, 18}};
  for (const auto& c : cases) {
    for (const bool csv : {false, true}) {
      SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.day) + (csv ? " CSV" : " EPW"));
      const std::string folder = importtest::freshFolder("weather_day_of_year");
      const std::string file = folder + (csv ? "july.csv" : "july.epw");
      const std::vector<EpwRecord> records = julyNights(c.year);
      importtest::writeFile(file, csv ? csvOf(records) : epwFile(records, kChampaignLocation,
                                                                 "DATA PERIODS,1,1,Data,Friday, 7/17, 7/20"));
      const importtest::Run run = importDay(file, c.day, folder + "weather.txt", csv);
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
      ASSERT_EQ(lines.size(), 24u);
      EXPECT_EQ(lines[6].year(), c.year);
      EXPECT_EQ(lines[6].day(), c.day);
      EXPECT_NEAR(lines[6].temperature(), c.dateOfJuly + 0.6, 1e-9);  // 6:00 of that date
    }
  }
}

TEST(WeatherDayOfYear, AnEpwFileOfOneYearCountsItsLeapDayEvenWhenItLeavesItOut) {
  // A real year's file without 29 February (some sources drop it) still
  // counts in its own year: 2 March 2020 is day 62, and day 60 is not there.
  std::vector<EpwRecord> records = epwNight(2, 28, 5, 2020);
  for (int day = 1; day <= 2; ++day) {
    const std::vector<EpwRecord> march = epwNight(3, day, 7 + day, 2020);
    records.insert(records.end(), march.begin(), march.end());
  }
  const std::string folder = importtest::freshFolder("weather_day_of_year_gap");
  importtest::writeFile(folder + "year.epw", epwFile(records, kChampaignLocation, "DATA PERIODS,1,1,Data,Friday"));
  const importtest::Run march2 = importDay(folder + "year.epw", 62, folder + "weather.txt", false);
  ASSERT_EQ(march2.status, 0) << march2.err;
  EXPECT_NEAR(readWeatherFile(folder + "weather.txt")[6].temperature(), 9.6, 1e-9);
  const importtest::Run leapDay = importDay(folder + "year.epw", 60, folder + "weather60.txt", false);
  EXPECT_EQ(leapDay.status, 2);
  EXPECT_NE(leapDay.err.find("day 60 is not in the file (its records run from day 59 of 2020 to day 62 of 2020)"), std::string::npos) << leapDay.err;
}

TEST(WeatherDayOfYear, TwentyNinthFebruaryOfACommonYearIsRefused) {
  std::vector<EpwRecord> records = epwNight(2, 28, 5, 2021);
  const std::vector<EpwRecord> leap = epwNight(2, 29, 6, 2021);
  records.insert(records.end(), leap.begin(), leap.end());
  const std::string folder = importtest::freshFolder("weather_day_of_year_false_leap");
  importtest::writeFile(folder + "year.epw", epwFile(records, kChampaignLocation, "DATA PERIODS,1,1,Data,Sunday"));
  const importtest::Run run = importDay(folder + "year.epw", 59, folder + "weather.txt", false);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("year.epw:33: 29 February 2021 is not a date: 2021 is no leap year"), std::string::npos)
      << run.err;
  EXPECT_FALSE(importtest::fileExists(folder + "weather.txt"));
}

}  // namespace
