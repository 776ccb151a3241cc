// The EPW import end to end, on EPW files the tests write: which records
// make each clock hour's line (the hour convention and --stamp), where the
// temperatures come from, day numbers with and without a leap day, and the
// corrections that keep the lines usable by the model.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

// Days 199 to 201 (18 to 20 July 2005). Day 200 has the radiation below
// (record hour: global, diffuse in Wh/m2); every other hour none.
//   hour 5: 20, 5      the hour before sunrise at clock 4 (model's sunrise 4.74)
//   hours 8 and 9: 50, 80   diffuse above global, as measured data can have at low sun
//   hours 11, 12, 13: 400/100, 600/200, 800/300
//   hour 22: -3, -2    a sensor's night offset
std::vector<EpwRecord> threeDays() {
  std::vector<EpwRecord> r = epwNight(7, 18, 0);
  std::vector<EpwRecord> day = epwNight(7, 19, 10);
  const struct {
    int hour;
    double global, diffuse;
  } light[] = {{5, 20, 5}, {8, 50, 80}, {9, 50, 80}, {11, 400, 100}, {12, 600, 200}, {13, 800, 300}, {22, -3, -2}};
  for (const auto& l : light) {
    day[l.hour - 1].global = l.global;
    day[l.hour - 1].diffuse = l.diffuse;
  }
  r.insert(r.end(), day.begin(), day.end());
  const std::vector<EpwRecord> after = epwNight(7, 20, 20);
  r.insert(r.end(), after.begin(), after.end());
  return r;
}

struct Imported {
  importtest::Run run;
  std::vector<WeatherLine> lines;
};

Imported importThreeDays(const std::string& folder, std::vector<std::string> extra = {}) {
  importtest::writeFile(folder + "site.epw", epwFile(threeDays()));
  std::vector<std::string> args = {folder + "site.epw", "--day", "200", "-o", folder + "weather.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  Imported i;
  i.run = importWeather(args);
  if (i.run.status == 0) i.lines = readWeatherFile(folder + "weather.txt");
  return i;
}

TEST(WeatherEpwImport, EachClockHourIsTheMeanOfTheHourBeforeAndTheHourAfter) {
  const std::string folder = importtest::freshFolder("weather_epw_mean");
  const Imported i = importThreeDays(folder);
  ASSERT_EQ(i.run.status, 0) << i.run.err;
  ASSERT_EQ(i.lines.size(), 24u);
  for (int h = 0; h < 24; ++h) {
    EXPECT_EQ(i.lines[h].year(), 2005);
    EXPECT_EQ(i.lines[h].day(), 200);  // 19 July of a common year
    EXPECT_EQ(i.lines[h].hour(), h);   // whole clock hours, never a half hour
  }
  // Clock hour H: records H (H-1 to H) and H+1 (H to H+1), times 0.45 x 4.57.
  const struct {
    int hour;
    double global, diffuse;  // W/m2 by hand
  } cases[] = {{10, (0 + 400) / 2.0, (0 + 100) / 2.0},
               {11, (400 + 600) / 2.0, (100 + 200) / 2.0},
               {12, (600 + 800) / 2.0, (200 + 300) / 2.0},
               {13, (800 + 0) / 2.0, (300 + 0) / 2.0},
               {14, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("clock hour " + std::to_string(c.hour));
    EXPECT_NEAR(i.lines[c.hour].total(), c.global * kPpfdPerWatt, 0.006);
    EXPECT_NEAR(i.lines[c.hour].diffuse(), c.diffuse * kPpfdPerWatt, 0.006);
  }
}

TEST(WeatherEpwImport, StampSaysWhichHourARecordStandsFor) {
  // Clock hour 12 from records 11 (400/100), 12 (600/200) and 13 (800/300).
  const struct {
    const char* stamp;
    double global, diffuse;           // W/m2
  } cases[] = {{"end", 700, 250},     // records 12 and 13: 11-12 and 12-13
               {"middle", 600, 200},  // record 12 stands for 11:30-12:30
               {"start", 500, 150}};  // records 11 and 12: 11-12 and 12-13
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp);
    const std::string folder = importtest::freshFolder(std::string("weather_epw_stamp_") + c.stamp);
    const Imported i = importThreeDays(folder, {"--stamp", c.stamp});
    ASSERT_EQ(i.run.status, 0) << i.run.err;
    EXPECT_NEAR(i.lines[12].total(), c.global * kPpfdPerWatt, 0.006);
    EXPECT_NEAR(i.lines[12].diffuse(), c.diffuse * kPpfdPerWatt, 0.006);
    EXPECT_NEAR(i.lines[12].temperature(), 11.2, 1e-9);  // always the value at 12:00
  }
}

TEST(WeatherEpwImport, TemperatureAndHumidityAreTheValuesAtTheClockHour) {
  const std::string folder = importtest::freshFolder("weather_epw_temperature");
  const Imported i = importThreeDays(folder);
  ASSERT_EQ(i.run.status, 0) << i.run.err;
  // Clock hour 0 of day 200 is hour 24 of day 199 (base 0); hour H of day
  // 200 its own record H (base 10). Humidity 40 + hour, in percent.
  const struct {
    int hour;
    double temperature, humidity;
  } cases[] = {{0, 2.4, 64}, {1, 10.1, 41}, {12, 11.2, 52}, {23, 12.3, 63}};
  for (const auto& c : cases) {
    SCOPED_TRACE("clock hour " + std::to_string(c.hour));
    EXPECT_NEAR(i.lines[c.hour].temperature(), c.temperature, 1e-9);
    EXPECT_NEAR(i.lines[c.hour].humidity(), c.humidity, 1e-9);
  }
}

TEST(WeatherEpwImport, DiffuseNeverExceedsTotalAndEveryChangeIsCounted) {
  const std::string folder = importtest::freshFolder("weather_epw_corrections");
  const Imported i = importThreeDays(folder);
  ASSERT_EQ(i.run.status, 0) << i.run.err;
  for (const WeatherLine& l : i.lines) {
    EXPECT_LE(l.diffuse(), l.total()) << "hour " << l.hour();
    EXPECT_GE(l.diffuse(), 0) << "hour " << l.hour();
  }
  // Hours 7, 8, 9: diffuse 40, 80, 40 over global 25, 50, 25 W/m2.
  EXPECT_NEAR(i.lines[8].total(), 50 * kPpfdPerWatt, 0.006);
  EXPECT_EQ(i.lines[8].diffuse(), i.lines[8].total());
  EXPECT_NE(i.run.err.find("3 hours had diffuse above total PPFD"), std::string::npos) << i.run.err;
  // Clock 4: 10 W/m2 global, 2.5 diffuse, but the model's sun rises at 4.74:
  // all of it diffuse. Clock 5 (the same light, sun up) keeps its direct part.
  EXPECT_NEAR(i.lines[4].total(), 10 * kPpfdPerWatt, 0.006);
  EXPECT_EQ(i.lines[4].diffuse(), i.lines[4].total());
  EXPECT_NEAR(i.lines[5].diffuse(), 2.5 * kPpfdPerWatt, 0.006);
  EXPECT_NE(i.run.err.find("1 hour has direct light (up to 15.42 umol/m2/s) while the model's sun is below"),
            std::string::npos)
      << i.run.err;
  // Clocks 21 and 22: -1.5 and -1 W/m2, four values written as 0.
  EXPECT_EQ(i.lines[21].total(), 0);
  EXPECT_EQ(i.lines[22].diffuse(), 0);
  EXPECT_NE(i.run.err.find("4 radiation values below 0 (down to -3.08 umol/m2/s"), std::string::npos) << i.run.err;
}

TEST(WeatherEpwImport, ARangeOfDaysHasTwentyFourLinesADay) {
  const std::string folder = importtest::freshFolder("weather_epw_range");
  const Imported i = importThreeDays(folder, {"--to-day", "201"});
  ASSERT_EQ(i.run.status, 0) << i.run.err;
  ASSERT_EQ(i.lines.size(), 48u);
  EXPECT_EQ(i.lines[23].day(), 200);
  EXPECT_EQ(i.lines[24].day(), 201);
  EXPECT_NEAR(i.lines[24].temperature(), 12.4, 1e-9);  // hour 24 of day 200
  EXPECT_NEAR(i.lines[47].temperature(), 22.3, 1e-9);
  EXPECT_NE(i.run.out.find("on day 200, the middle of days 200 to 201"), std::string::npos) << i.run.out;
}

TEST(WeatherEpwImport, DayNumbersCountTheLeapDayOnlyWhenTheFileHoldsIt) {
  // A typical-year file takes each month from another year and has no
  // 29 February, even when its March comes from a leap year; a file of a
  // real leap year holds 29 February.
  struct Date {
    int year, month, day;
  };
  // A temperature base that tells the dates of a case apart (C).
  const auto dateMark = [](int month, int day) { return 0.5 * month + day / 10.0; };
  const struct {
    const char* what;
    std::vector<Date> dates;
    int ask;        // --day
    Date expected;  // the date whose records are written
  } cases[] = {{"typical year, March from 2004", {{1995, 2, 28}, {2004, 3, 1}}, 60, {2004, 3, 1}},
               {"leap year 2004, 29 February", {{2004, 2, 28}, {2004, 2, 29}, {2004, 3, 1}}, 60, {2004, 2, 29}},
               {"leap year 2004, 1 March", {{2004, 2, 28}, {2004, 2, 29}, {2004, 3, 1}}, 61, {2004, 3, 1}},
               {"common year, 31 December", {{2005, 12, 30}, {2005, 12, 31}}, 365, {2005, 12, 31}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<EpwRecord> records;
    for (const Date& d : c.dates) {
      const std::vector<EpwRecord> day = epwNight(d.month, d.day, dateMark(d.month, d.day), d.year);
      records.insert(records.end(), day.begin(), day.end());
    }
    const std::string folder = importtest::freshFolder("weather_epw_days");
    importtest::writeFile(folder + "year.epw", epwFile(records, kChampaignLocation, "DATA PERIODS,1,1,Data,Sunday"));
    const importtest::Run run =
        importWeather({folder + "year.epw", "--day", std::to_string(c.ask), "-o", folder + "weather.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[6].day(), c.ask);
    EXPECT_EQ(lines[6].year(), c.expected.year);
    EXPECT_NEAR(lines[6].temperature(), dateMark(c.expected.month, c.expected.day) + 0.6, 1e-9);
  }
}

}  // namespace
