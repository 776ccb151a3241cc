// The CSV import end to end, on tables the tests write in the forms of a
// weather database's hourly export (Open-Meteo: lines about the query above
// the header, units in the column names, times in ISO 8601) and of a
// station's logger table (semicolons, date and hour columns, hourly sums in
// J/cm2): the hourly PPFD split, temperatures, day numbers from the dates,
// and the unit options.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

// Open-Meteo's export of 19 July 2021 (and 0:00 of the 20th) at Berlin in
// GMT: radiation is the mean of the preceding hour, temperature and
// humidity the values at the stamp. Light from 11:00 to 14:00 only.
std::string openMeteoExport() {
  // Three lines stand above the real header, one of them blank and the first itself a row of
  // names, so the import has to find the header by the column names it is asked for. The degree
  // sign and the superscript 2 are spelled as UTF-8 bytes. The literal is broken before "C"
  // because C is a hex digit and would otherwise be read as part of the \xB0 escape.
  std::string text =
      "latitude,longitude,elevation,utc_offset_seconds,timezone,timezone_abbreviation\n"
      "52.52,13.419998,38.0,0,GMT,GMT\n"
      "\n"
      "time,temperature_2m (\xC2\xB0"
      "C),relative_humidity_2m (%),shortwave_radiation (W/m\xC2\xB2),"
      "diffuse_radiation (W/m\xC2\xB2)\n";
  // Each hour here is the stamp at the end of the hour the light fell in: 300 at 11 is the mean
  // from 10:00 to 11:00.
  const struct {
    int hour;
    double global, diffuse;
  } light[] = {{11, 300, 100}, {12, 500, 150}, {13, 700, 200}, {14, 600, 200}};
  // 25 rows, not 24: the row for h = 24 becomes 0:00 of the 20th and holds the hour from 23:00 to
  // midnight, which clock hour 23 needs as its second half.
  for (int h = 0; h <= 24; ++h) {
    double global = 0, diffuse = 0;
    // An hour that is not in the table keeps 0, so the rest of the day is dark.
    for (const auto& l : light) {
      if (l.hour == h) global = l.global, diffuse = l.diffuse;
    }
    char row[160];
    // Temperature rises by 0.5 and humidity falls by 1 with each row, so a line taken from a
    // neighbouring row shows up in the checks. One decimal writes the half degrees exactly.
    std::snprintf(row, sizeof row, "2021-07-%02dT%02d:00,%.1f,%d,%.1f,%.1f\n", h < 24 ? 19 : 20, h % 24, 15 + h * 0.5,
                  90 - h, global, diffuse);
    text += row;
  }
  return text;
}

// Option and value pairs. The column names leave out the units that the header puts in
// parentheses, so they match only if the import ignores that part. Neither --stamp nor
// --radiation-unit is given: the expected values rest on stamps at the end of the hour and on
// W/m2.
const std::vector<std::string> kOpenMeteoColumns = {"--time",        "time",
                                                    "--global",      "shortwave_radiation",
                                                    "--diffuse",     "diffuse_radiation",
                                                    "--temperature", "temperature_2m",
                                                    "--humidity",    "relative_humidity_2m",
                                                    "--latitude",    "52.52",
                                                    "--longitude",   "13.42",
                                                    "--timezone",    "0"};

// The first list is taken by value and extended, so a caller can pass a braced list and the shared
// column list stays as it is.
std::vector<std::string> withArgs(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Follows one export from text to weather file. Radiation is averaged over the two hours around
// each clock hour, while temperature and humidity are taken at the stamp.
TEST(WeatherCsvImport, AnHourlyExportGivesTheClockHoursOfItsDay) {
  const std::string folder = importtest::freshFolder("weather_csv_export");
  importtest::writeFile(folder + "berlin.csv", openMeteoExport());
  const importtest::Run run =
      importWeather(withArgs({folder + "berlin.csv", "--day", "200", "-o", folder + "weather.txt"}, kOpenMeteoColumns));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
  // The 25th row gets no line of its own, because it belongs to day 201. The size is asserted
  // first because the checks below index the lines by clock hour.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0].year(), 2021);
  // January to June of a common year have 181 days, and 181 + 19 = 200.
  EXPECT_EQ(lines[0].day(), 200);  // 19 July 2021
  // Clock hour H: the hours ending at H and at H + 1.
  const struct {
    int hour;
    double global, diffuse;  // W/m2 by hand
  } cases[] = {{10, 150, 50}, {12, 600, 175}, {13, 650, 200}, {14, 300, 100}, {15, 0, 0}};
  // Clock hour 12 takes the rows stamped 12 and 13: (500 + 700) / 2 = 600 global and (150 + 200) /
  // 2 = 175 diffuse. Hours 10 and 14 lie at the edges of the light and get half of one row: (0 +
  // 300) / 2 = 150 and (600 + 0) / 2 = 300.
  for (const auto& c : cases) {
    SCOPED_TRACE("clock hour " + std::to_string(c.hour));
    EXPECT_EQ(lines[c.hour].hour(), c.hour);
    // The tolerance admits a value rounded to two decimals, which is at most 0.005 off.
    EXPECT_NEAR(lines[c.hour].total(), c.global * kPpfdPerWatt, 0.006);
    EXPECT_NEAR(lines[c.hour].diffuse(), c.diffuse * kPpfdPerWatt, 0.006);
    // No averaging here: clock hour 12 must give 21.0, where a mean with the next row would give
    // 21.25.
    EXPECT_NEAR(lines[c.hour].temperature(), 15 + c.hour * 0.5, 1e-9);
    EXPECT_NEAR(lines[c.hour].humidity(), 90 - c.hour, 1e-9);
  }
  EXPECT_NEAR(reportedValue(run.out, "latitude"), 52.52, 1e-9);
}

TEST(WeatherCsvImport, AStationTableWithDateAndHourColumnsAndHourlySums) {
  // Semicolons, units in brackets, hourly sums in J/cm2: 180 J/cm2 in an hour
  // is 180e4 J/m2 / 3600 s = 500 W/m2. 18 July 2020 is day 200 (a leap year).
  std::string text = "# station 4711\nDatum;Stunde;Global [J/cm2];Diffus [J/cm2];Temperatur [C];Feuchte [%]\n";
  // This table stops at 23:00 and has no 0:00 of the next day, unlike the export above.
  for (int h = 0; h <= 23; ++h) {
    // The rows stamped 12 and 13 cover 11:00 to 13:00, so only clock hour 12 has light on both
    // sides.
    const bool light = h >= 12 && h <= 13;
    // The decimal point is added as text: hour 12 gives "32.5" degrees and "72" percent.
    text += "18.07.2020;" + std::to_string(h) + ":00;" + (light ? "180;54" : "0;0") + ";" + std::to_string(20 + h) +
            ".5;" + std::to_string(60 + h) + "\n";
  }
  const std::string folder = importtest::freshFolder("weather_csv_station");
  importtest::writeFile(folder + "station.csv", text);
  // The header's brackets say J/cm2 but not over what time, so --radiation-unit states that the
  // sums are hourly.
  const importtest::Run run = importWeather({folder + "station.csv",
                                             "--day",
                                             "200",
                                             "-o",
                                             folder + "weather.txt",
                                             "--date",
                                             "Datum",
                                             "--hour",
                                             "Stunde",
                                             "--global",
                                             "Global",
                                             "--diffuse",
                                             "Diffus",
                                             "--temperature",
                                             "Temperatur",
                                             "--humidity",
                                             "Feuchte",
                                             "--radiation-unit",
                                             "J/cm2/h",
                                             "--latitude",
                                             "52.3",
                                             "--longitude",
                                             "10.5",
                                             "--timezone",
                                             "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
  // All 24 lines are required, although clock hour 23 has no row for the hour after it.
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[12].year(), 2020);
  // January to June of a leap year have 182 days, and 182 + 18 = 200. In a common year the same
  // date would be day 199.
  EXPECT_EQ(lines[12].day(), 200);
  EXPECT_NEAR(lines[12].total(), 500 * kPpfdPerWatt, 0.006);    // hours 11-12 and 12-13 both 500
  EXPECT_NEAR(lines[12].diffuse(), 150 * kPpfdPerWatt, 0.006);  // 54 J/cm2 = 150 W/m2
  // 10:00 to 11:00 is dark and 11:00 to 12:00 has 500 W/m2, so the mean is 250.
  EXPECT_NEAR(lines[11].total(), 250 * kPpfdPerWatt, 0.006);
  EXPECT_NEAR(lines[12].temperature(), 32.5, 1e-9);
  EXPECT_NEAR(lines[12].humidity(), 72, 1e-9);
}

// One day, 0:00 to 23:00 and 0:00 of the next, with the same values every
// hour, imported with the given unit options.
importtest::Run importSteadyDay(const std::string& folder, const std::string& global, const std::string& diffuse,
                                const std::string& temperature, const std::string& humidity,
                                const std::vector<std::string>& units) {
  // With equal values in every row the mean of two hours is the value itself, so a difference in
  // the result comes from the unit conversion. The values are passed as text to fix the digits the
  // import reads.
  std::string text = "time,global,diffuse,temperature,humidity\n";
  for (int h = 0; h <= 24; ++h) {
    char stamp[32];
    // A blank parts date and time here, where the export above has a T, so both forms are read.
    std::snprintf(stamp, sizeof stamp, "2021-07-%02d %02d:00", h < 24 ? 19 : 20, h % 24);
    text += std::string(stamp) + "," + global + "," + diffuse + "," + temperature + "," + humidity + "\n";
  }
  importtest::writeFile(folder + "steady.csv", text);
  // The unit options go last, after the columns and the site. The light is as strong at night as
  // by day, so callers check clock hour 12, when the sun is up at latitude 40 on longitude 0 in
  // UTC.
  return importWeather(withArgs({folder + "steady.csv",
                                 "--day",
                                 "200",
                                 "-o",
                                 folder + "weather.txt",
                                 "--time",
                                 "time",
                                 "--global",
                                 "global",
                                 "--diffuse",
                                 "diffuse",
                                 "--temperature",
                                 "temperature",
                                 "--humidity",
                                 "humidity",
                                 "--latitude",
                                 "40",
                                 "--longitude",
                                 "0",
                                 "--timezone",
                                 "0"},
                                units));
}

// Each energy row is the same light: 2520 kJ/m2 / 3600 s = 700 W/m2, 2.52 MJ/m2 is the same sum,
// and 252 J/cm2 is 2,520,000 J/m2. Wh/m2 over one hour equals W/m2 in number.
TEST(WeatherCsvImport, RadiationUnitsAllGiveTheSamePpfd) {
  // 700 W/m2 of global and 175 of diffuse in every unit; PPFD columns as they are.
  const struct {
    const char* unit;
    const char* global;
    const char* diffuse;
    // The expected PPFD stands in the table because the umol/m2/s row must pass through without
    // the factor: 1500 stays 1500.
    double expectedTotal, expectedDiffuse;
  } cases[] = {{"W/m2", "700", "175", 700 * kPpfdPerWatt, 175 * kPpfdPerWatt},
               {"Wh/m2", "700", "175", 700 * kPpfdPerWatt, 175 * kPpfdPerWatt},
               {"kJ/m2/h", "2520", "630", 700 * kPpfdPerWatt, 175 * kPpfdPerWatt},
               {"MJ/m2/h", "2.52", "0.63", 700 * kPpfdPerWatt, 175 * kPpfdPerWatt},
               {"J/cm2/h", "252", "63", 700 * kPpfdPerWatt, 175 * kPpfdPerWatt},
               {"umol/m2/s", "1500", "400", 1500, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string folder = importtest::freshFolder("weather_csv_units");
    const importtest::Run run = importSteadyDay(folder, c.global, c.diffuse, "25", "50", {"--radiation-unit", c.unit});
    // A failed ASSERT leaves the whole test, so later units are not tried; the trace names the
    // unit that failed.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_NEAR(lines[12].total(), c.expectedTotal, 0.006);
    EXPECT_NEAR(lines[12].diffuse(), c.expectedDiffuse, 0.006);
  }
  // A different factor from --ppfd-per-watt.
  const std::string folder = importtest::freshFolder("weather_csv_factor");
  // 700 W/m2 x 2.0 = 1400, about 40 below what the default factor gives, so an ignored option
  // would fail the check.
  ASSERT_EQ(importSteadyDay(folder, "700", "175", "25", "50", {"--ppfd-per-watt", "2.0"}).status, 0);
  EXPECT_NEAR(readWeatherFile(folder + "weather.txt")[12].total(), 1400, 0.006);
}

// All three rows describe 27 C and 65 percent: 300.15 - 273.15 = 27, (80.6 - 32) x 5 / 9 = 27, and
// 0.65 x 100 = 65. The third row also checks that "%" is accepted like "percent".
TEST(WeatherCsvImport, TemperatureAndHumidityUnitsBecomeCelsiusAndPercent) {
  const struct {
    const char* temperature;
    const char* temperatureUnit;
    const char* humidity;
    const char* humidityUnit;
    double celsius, percent;
  } cases[] = {{"27", "C", "65", "percent", 27, 65},
               {"300.15", "K", "0.65", "fraction", 27, 65},
               {"80.6", "F", "65", "%", 27, 65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.temperatureUnit);
    const std::string folder = importtest::freshFolder("weather_csv_temperature_units");
    const importtest::Run run =
        importSteadyDay(folder, "700", "175", c.temperature, c.humidity,
                        {"--temperature-unit", c.temperatureUnit, "--humidity-unit", c.humidityUnit});
    ASSERT_EQ(run.status, 0) << run.err;
    // Copied by value: the vector is a temporary that ends with this statement, so a reference to
    // its element would dangle.
    const WeatherLine noon = readWeatherFile(folder + "weather.txt")[12];
    EXPECT_NEAR(noon.temperature(), c.celsius, 0.005);
    EXPECT_NEAR(noon.humidity(), c.percent, 0.05);
  }
}

TEST(WeatherCsvImport, DayOfYearComesFromTheDateWithLeapYears) {
  const struct {
    // The dates sit on both sides of the leap day: 31 + 29 = 60 for 29 February 2020, then 61 for
    // 1 March, but 60 in 2021. 2000 is a leap year because 400 divides it; 1900 is not, because
    // 100 divides it and 400 does not.
    const char* date;
    int year, dayOfYear;
  } cases[] = {{"2020-02-29", 2020, 60},  {"2020-03-01", 2020, 61}, {"2021-03-01", 2021, 60}, {"2020-12-31", 2020, 366},
               {"2021-12-31", 2021, 365}, {"2000-03-01", 2000, 61}, {"1900-03-01", 1900, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    std::string text = "time,g,d,t,rh\n";
    // Hours below 10 are written with one digit ("T0:00"), so the import must read those too. The
    // light is 0 throughout, as only the date matters.
    for (int h = 0; h < 24; ++h) text += std::string(c.date) + "T" + std::to_string(h) + ":00,0,0,10,50\n";
    const std::string folder = importtest::freshFolder("weather_csv_days");
    importtest::writeFile(folder + "day.csv", text);
    // The import is asked for the expected day number, so a wrong count would already fail to find
    // the day.
    const importtest::Run run = importWeather({folder + "day.csv",
                                               "--day",
                                               std::to_string(c.dayOfYear),
                                               "-o",
                                               folder + "weather.txt",
                                               "--time",
                                               "time",
                                               "--global",
                                               "g",
                                               "--diffuse",
                                               "d",
                                               "--temperature",
                                               "t",
                                               "--humidity",
                                               "rh",
                                               "--latitude",
                                               "40",
                                               "--longitude",
                                               "0",
                                               "--timezone",
                                               "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<WeatherLine> lines = readWeatherFile(folder + "weather.txt");
    ASSERT_EQ(lines.size(), 24u);
    // Year and day are read back from the written line, which shows that the file carries the
    // table's own year.
    EXPECT_EQ(lines[0].year(), c.year);
    EXPECT_EQ(lines[0].day(), c.dayOfYear);
  }
}

// The offset +01:00 stands in every stamp and --timezone is left out, so the zone can only come
// from the stamps.
TEST(WeatherCsvImport, TimeStampsThatNameTheirOffsetGiveTheTimeZone) {
  std::string text = "time,g,d,t,rh\n";
  for (int h = 0; h < 24; ++h) {
    char row[80];
    std::snprintf(row, sizeof row, "2021-07-19T%02d:00+01:00,0,0,10,50\n", h);
    text += row;
  }
  const std::string folder = importtest::freshFolder("weather_csv_offset");
  importtest::writeFile(folder + "day.csv", text);
  // Longitude 15 is the meridian of UTC+1 (15 degrees an hour), so the longitude adds no shift to
  // solar noon. A zone read as UTC would move it by a full hour.
  const importtest::Run run = importWeather({folder + "day.csv", "--day", "200", "-o", folder + "weather.txt", "--time",
                                             "time", "--global", "g", "--diffuse", "d", "--temperature", "t",
                                             "--humidity", "rh", "--latitude", "52.5", "--longitude", "15"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("UTC+1"), std::string::npos) << run.out;
  // On the zone's own meridian solar noon is 12 minus the equation of time
  // (-6.35 min on 19 July): 12.106.
  EXPECT_NEAR(reportedValue(run.out, "solarTimeNoon"), 12.106, 0.01);
}

}  // namespace
