/*
 * Pins the sun position and the hourly climate of one reference site to written numbers, for a
 * climate that is computed and for one read from a weather data file. The sun tests fix
 * sunPosition to a few digits; the climate tests then use it as their yardstick and demand exactly
 * equal directions. Console and warning text is collected in string streams, so the printed lines
 * can be compared too. The file tests run through one fixture whose search replaces the captured
 * text on each call, so a test with several cases must check each before it starts the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "climate/Climate.h"
#include "shared/HourRange.h"
#include "shared/Log.h"
#include "shared/Constants.h"

namespace {

// Reference site: day 172 (the June solstice), latitude 40 N, solar noon at
// 12, transmittance 0.75.
constexpr int kDay = 172;
constexpr double kLatitude = 40;
constexpr double kNoon = 12;
constexpr double kTransmittance = 0.75;

// actual equals expected to the number of significant digits written in expected.
void expectDigits(double actual, double expected, int digits = 6) {
  // The unit is the place value of the last written digit: for 1335.46, floor(log10) is 3, and 3 -
  // 6 + 1 = -2 gives 0.01. The digits argument must therefore match the digits written: 1.399612
  // needs 7, or its last digit goes unchecked.
  double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - digits + 1);
  // Half a unit is what rounding can take away; the extra 0.0001 keeps a value that lies right at
  // the rounding limit from failing on floating-point noise.
  EXPECT_NEAR(actual, expected, 0.5001 * unit);
}

void expectSameVector(const Vector3D& a, const Vector3D& b) {
  // The comparison is exact because callers compare results of the same calculation for the same
  // inputs, or plain zeros. A tolerance would hide an hour that is slightly off.
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// A silent log whose lines the test never reads.
struct QuietLog {
  // Must stay above log: members are initialised in the order of declaration, and log is
  // constructed from this stream.
  std::ostringstream sink;
  Log log{sink, sink, true};
};

SunPosition quietSun(double hour, double latitude = kLatitude) {
  QuietLog quiet;
  return sunPosition(latitude, kNoon, kDay, hour, quiet.log);
}

// Annual mean 12 C swinging by 10 C over the year; daily swing between 8 and 12 C.
InputParameters temperatureParameters() {
  InputParameters p;
  p.AnnuMeanTemperature = 12;
  p.AmpAnnuTemperature = 10;
  p.MeanAmpDailyTemp = 8;
  p.MaxAmpDailyTemp = 12;
  p.DayStart = 105;
  return p;
}

// Runs the computed climate at the reference site; its console lines go to `out`.
Climate computed(double startHour, double endHour, double intervalHour, int silence, std::string& out) {
  Climate climate;
  std::ostringstream console;
  // Both streams of the log are the same console here, so a warning would also end up in out and
  // break the tests that compare the whole text.
  Log log(console, console, silence != 0);
  climate.climate_calculation(kLatitude, kNoon, kTransmittance, kDay, runHours(startHour, endHour, intervalHour), log,
                              temperatureParameters());
  out = console.str();
  return climate;
}

Climate computed(double startHour, double endHour, double intervalHour) {
  std::string out;
  return computed(startHour, endHour, intervalHour, 1, out);
}

}  // namespace

// Hours 9 and 15 lie three hours either side of noon, so their hour angles differ in sign alone.
// The morning is checked against numbers, and the afternoon must then mirror it to the last bit.
TEST(SunPosition, AfternoonMirrorsTheMorningAcrossTheMeridian) {
  SunPosition morning = quietSun(9);
  expectDigits(morning.elevation, 0.852196);
  expectDigits(morning.azimuth, 1.399612, 7);
  // The signs show the axes: x points north, y west and z up. The vector is the way the light
  // travels, so z is negative while the sun is up.
  expectDigits(morning.direction.x, 0.112147);
  expectDigits(morning.direction.y, 0.648709);  // light travels west from an eastern sun
  expectDigits(morning.direction.z, -0.752728);

  SunPosition afternoon = quietSun(15);
  EXPECT_EQ(afternoon.elevation, morning.elevation);
  EXPECT_EQ(afternoon.azimuth, -morning.azimuth);
  EXPECT_EQ(afternoon.direction.x, morning.direction.x);
  EXPECT_EQ(afternoon.direction.y, -morning.direction.y);
  EXPECT_EQ(afternoon.direction.z, morning.direction.z);
}

TEST(SunPosition, NoonAzimuthIsOffZeroByTheSinglePrecisionNumerator) {
  // Exactly south in exact arithmetic; the float numerator leaves c at about
  // -0.99999995.
  SunPosition noon = quietSun(12);
  expectDigits(noon.elevation, 1.281929, 7);
  // The arc cosine is steep near -1: an error of about 5.1e-8 in c turns the angle by sqrt(2 *
  // 5.1e-8), about 0.000319. A numerator in double would change this expected value and the y
  // below.
  expectDigits(noon.azimuth, 0.000318942);
  expectDigits(noon.direction.x, 0.284866);
  // Follows from the azimuth: 0.284866 * 0.000318942 = 0.0000908558.
  expectDigits(noon.direction.y, 0.0000908558);
  expectDigits(noon.direction.z, -0.958567);
}

TEST(SunPosition, SunBelowTheHorizonGivesTheZeroDirection) {
  SunPosition night = quietSun(20);
  // The elevation is still reported below the horizon, as a negative angle; the direction alone is
  // zeroed.
  expectDigits(night.elevation, -0.095749, 5);
  expectSameVector(night.direction, Vector3D(0, 0, 0));
}

TEST(SunPosition, SouthernWinterNoonSunStandsDueNorth) {
  // c comes out at or above 1 and is held at 1, so A is exactly pi.
  SunPosition noon = quietSun(12, -30);
  EXPECT_EQ(noon.azimuth, PI);
  expectDigits(noon.direction.x, -0.803328);
  // The sine of PI as a double is about 1.2e-16 and not 0, so y can't be compared exactly.
  EXPECT_NEAR(noon.direction.y, 0, 1e-15);
  expectDigits(noon.direction.z, -0.595536);
}

TEST(SunPosition, DayNumbersBeyondAnyYearStayDefined) {
  // The declination's day term d + 10 would overflow an int at the largest
  // day; in double it is exact, and a year earlier gives nearly the same sun.
  const int last = 2147483647;
  QuietLog quiet;
  const SunPosition late = sunPosition(kLatitude, kNoon, last, 12, quiet.log);
  const SunPosition yearBefore = sunPosition(kLatitude, kNoon, last - 365, 12, quiet.log);
  // The tolerance allows for the size of the angle: 2 pi * 2147483647 / 365 is about 3.7e7, where
  // neighbouring doubles are some 7e-9 apart.
  EXPECT_NEAR(late.elevation, yearBefore.elevation, 1e-6);
  EXPECT_TRUE(std::isfinite(late.azimuth));
}

TEST(Climate, DaylightHoursStoreTheSunAndTheTransmittedLight) {
  struct Hour { double hour, direct, diffuse; };
  // Hours 9 and 15 expect the same light because the sun stands equally high at both.
  const Hour hours[] = {{9, 1335.46, 310.817}, {12, 1846.11, 323.084}, {15, 1335.46, 310.817}};
  Climate climate = computed(9, 15, 3);
  // An ASSERT, since the loop below indexes the vectors and must not run on a shorter one.
  ASSERT_EQ(climate.sunDirection.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(hours[i].hour);
    expectSameVector(climate.sunDirection[i], quietSun(hours[i].hour).direction);
    expectDigits(climate.directPPFD[i], hours[i].direct);
    expectDigits(climate.diffusePPFD[i], hours[i].diffuse);
    EXPECT_EQ(climate.relativeHumidity[i], 0.7);
  }
}

TEST(Climate, NightHourStoresNoLightButStillTheAirTemperature) {
  // Equal start and end give a run of one hour, here after sunset.
  Climate climate = computed(20, 20, 1);
  ASSERT_EQ(climate.sunDirection.size(), 1u);
  expectSameVector(climate.sunDirection[0], Vector3D(0, 0, 0));
  EXPECT_EQ(climate.directPPFD[0], 0.0);
  EXPECT_EQ(climate.diffusePPFD[0], 0.0);
  EXPECT_EQ(climate.relativeHumidity[0], 0.7);
  ASSERT_EQ(climate.airTemperature.size(), 1u);
  expectDigits(climate.airTemperature[0], 21.1413);
}

// The expected values fit a yearly wave s = sin(2 pi * (172 - 105) / 365) = 0.91413. The day's
// mean is 12 + 10 * s = 21.1413 and its swing 8 + 4 * s = 11.6565, which gives 32.7978 at hour 14,
// 9.4848 at hour 2 and the bare mean at hours 8 and 20.
TEST(Climate, AirTemperaturePeaksAtFourteenAndBottomsAtTwo) {
  Climate climate = computed(2, 20, 6);
  ASSERT_EQ(climate.airTemperature.size(), 4u);
  expectDigits(climate.airTemperature[0], 9.4848, 5);  // hour 2
  expectDigits(climate.airTemperature[1], 21.1413);    // hour 8
  expectDigits(climate.airTemperature[2], 32.7978);    // hour 14
  expectDigits(climate.airTemperature[3], 21.1413);    // hour 20
}

TEST(Climate, HoursStepFromTheStartByTheInterval) {
  Climate climate = computed(6, 18, 2.5);
  // The next step, 18.5, would pass the end at 18. The end itself is not added when the interval
  // doesn't land on it.
  const double hours[] = {6, 8.5, 11, 13.5, 16};
  ASSERT_EQ(climate.sunDirection.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) expectSameVector(climate.sunDirection[i], quietSun(hours[i]).direction);

  struct Range { double start, end, interval; std::size_t entries; };
  // The counts agree with (end - start) / interval cut toward zero, plus 1: 12 / 2.5 = 4.8 gives 4
  // + 1 = 5. From 10 to 9 gives -1 + 1 = 0 hours, but from 10 to 9.5 the -0.5 is cut to 0 and one
  // hour remains.
  const Range ranges[] = {{10, 10, 1, 1}, {6, 18, 2.5, 5}, {6, 18, 1, 13}, {10, 9, 1, 0}, {10, 9.5, 1, 1}};
  for (const Range& r : ranges) {
    Climate c = computed(r.start, r.end, r.interval);
    SCOPED_TRACE(testing::Message() << r.start << " to " << r.end << " by " << r.interval);
    EXPECT_EQ(c.sunDirection.size(), r.entries);
    EXPECT_EQ(c.directPPFD.size(), r.entries);
    EXPECT_EQ(c.diffusePPFD.size(), r.entries);
    EXPECT_EQ(c.airTemperature.size(), r.entries);
    EXPECT_EQ(c.relativeHumidity.size(), r.entries);
  }
}

TEST(Climate, UnsilencedRunPrintsEveryDiagnosticInOrder) {
  std::string out;
  computed(9, 20, 11, 0, out);  // hours 9 (day) and 20 (night)
  // The angles are in radians: Phi is latitude 40, and h is 15 degrees for each hour from noon, so
  // -45 degrees at 9 and 120 at 20. The night hour prints its two zeros but no ppfd markers.
  EXPECT_EQ(out,
            "thetas: 0.852196\nderta: 0.409265\nPhi: 0.698132\nh: -0.785398\nphys: 1.39961\n"
            "1335.46\n310.817\nppfd before\nppfd after\nRH:\nTair: 24.1582\n"
            "thetas: -0.0957486\nderta: 0.409265\nPhi: 0.698132\nh: 2.0944\nphys: 2.21736\n"
            "0\n0\nRH:\nTair: 21.1413\n");
}

TEST(Climate, SilencedRunPrintsOnlyTheMarkersHumidityAndTemperature) {
  std::string out;
  computed(9, 20, 11, 1, out);
  // The marker pair appears once for two hours because it belongs to the day hour. Silence drops
  // the angles and the light values.
  EXPECT_EQ(out, "ppfd before\nppfd after\nRH:\nTair: 24.1582\nRH:\nTair: 21.1413\n");
}

// Weather data files written into a fresh directory per test.
class WeatherFile : public testing::Test {
 protected:
  std::filesystem::path dir;
  // out and err are replaced by each search. error is handed to the code under test as it stands,
  // so text from an earlier case can still be in it.
  std::string out, err, error;

  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = std::filesystem::path(testing::TempDir()) /
          ("canopyps_weather_" + std::to_string(::getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string write(const std::string& text) {
    std::string path = (dir / "weather.txt").string();
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // path is used. Each call replaces the text of the one before.
    std::ofstream(path) << text;
    return path;
  }

  // Fills `climate` from the file at the reference site; keeps the console lines.
  bool search(Climate& climate, const std::string& path, double startHour, double endHour,
              double intervalHour = 1, int silence = 1) {
    // Two streams here, so that a test can tell warnings from console lines.
    std::ostringstream console, warnings;
    Log log(console, warnings, silence != 0);
    bool ok = climate.climate_search_fromFile(path, kLatitude, kNoon, kDay, runHours(startHour, endHour, intervalHour),
                                              log, error);
    err = warnings.str();
    out = console.str();
    return ok;
  }
};

TEST_F(WeatherFile, MatchingLineGivesDirectAsTotalMinusDiffuse) {
  Climate climate;
  // The columns are an id, day, hour, air temperature, humidity, total and diffuse light, so the
  // direct light is 1500 - 300 = 1200.
  ASSERT_TRUE(search(climate, write("1 172 10 25.3 0.65 1500 300\n"), 10, 10));
  ASSERT_EQ(climate.directPPFD.size(), 1u);
  EXPECT_EQ(climate.directPPFD[0], 1200.0);
  EXPECT_EQ(climate.diffusePPFD[0], 300.0);
  EXPECT_EQ(climate.airTemperature[0], 25.3);
  EXPECT_EQ(climate.relativeHumidity[0], 0.65);
  ASSERT_EQ(climate.sunDirection.size(), 1u);
  expectSameVector(climate.sunDirection[0], quietSun(10).direction);
  EXPECT_EQ(out, "diffuse1 light: 300\n");  // printed even when silenced
  EXPECT_EQ(err, "");
}

TEST_F(WeatherFile, OtherDaysBlankAndShortLinesAreIgnoredSilently) {
  Climate climate;
  // The wrong lines carry 99 and 999, so one taken by mistake would show in the result. Day 172.5
  // must not be cut down to 172, and the two-number line passes without the warning that a broken
  // line of day 172 gets.
  std::string path = write(
      "1 171 10 99 0.9 999 99\n"
      "\n"
      "1 2\n"
      "1 172.5 10 99 0.9 999 99\n"
      "1 172.0 10 25.3 0.65 1500 300\n"
      "1 173 10 99 0.9 999 99\n");
  ASSERT_TRUE(search(climate, path, 10, 10)) << error;
  ASSERT_EQ(climate.airTemperature.size(), 1u);
  EXPECT_EQ(climate.airTemperature[0], 25.3);  // 172.0 is day 172 as a number
  EXPECT_EQ(out, "diffuse1 light: 300\n");
  EXPECT_EQ(err, "");
}

TEST_F(WeatherFile, AscendingFileFillsEveryHourInOrder) {
  std::string text;
  for (int hour = 6; hour <= 18; ++hour) {
    // The same hour on another day comes first, so a search that matched by hour alone would find
    // two lines.
    text += "0 171 " + std::to_string(hour) + " 0 0 0 0\n";
    text += "0 172 " + std::to_string(hour) + " " + std::to_string(hour) + " 0.5 " + std::to_string(100 * hour) +
            " " + std::to_string(10 * hour) + "\n";
  }
  Climate climate;
  ASSERT_TRUE(search(climate, write(text), 6, 18)) << error;
  ASSERT_EQ(climate.airTemperature.size(), 13u);
  ASSERT_EQ(climate.sunDirection.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    double hour = 6 + i;
    EXPECT_EQ(climate.airTemperature[i], hour);
    // Total less diffuse: 100 * hour - 10 * hour.
    EXPECT_EQ(climate.directPPFD[i], 90 * hour);
    EXPECT_EQ(climate.diffusePPFD[i], 10 * hour);
    expectSameVector(climate.sunDirection[i], quietSun(hour).direction);
  }
}

TEST_F(WeatherFile, LineHalfWayBetweenTwoHoursServesBoth) {
  Climate climate;
  // The limit of half an hour is inclusive: 9.5 is 0.5 away from both 9 and 10. This is no
  // duplicate, since each hour still has a single line.
  ASSERT_TRUE(search(climate, write("1 172 9.5 20 0.6 1000 200\n1 172 11 22 0.6 1100 250\n"), 9, 11)) << error;
  ASSERT_EQ(climate.airTemperature.size(), 3u);
  EXPECT_EQ(climate.airTemperature[0], 20.0);
  EXPECT_EQ(climate.airTemperature[1], 20.0);
  EXPECT_EQ(climate.airTemperature[2], 22.0);
  EXPECT_EQ(out, "diffuse1 light: 200\ndiffuse1 light: 200\ndiffuse1 light: 250\n");
}

TEST_F(WeatherFile, LineServesOnlyHoursWithinHalfAnHour) {
  Climate climate;
  // 10.4 is 0.4 from hour 10 but 0.6 from hour 11.
  std::string path = write("1 172 10.4 20 0.6 1000 200\n");
  EXPECT_FALSE(search(climate, path, 10, 11));
  EXPECT_EQ(error, path + ": no line for day 172 at hours 11");
  EXPECT_EQ(out, "diffuse1 light: 200\n");  // once: for hour 10
  // Hour 10 did find its line, but one missing hour fails the whole search and no weather is
  // stored.
  EXPECT_TRUE(climate.airTemperature.empty());
}

TEST_F(WeatherFile, UnreadableFileFailsButTheSunIsStillComputed) {
  const std::string missing = (dir / "absent.txt").string();
  // On Linux a directory can be opened for reading and fails at the read itself, so the two paths
  // can fail at different steps.
  const std::string directory = dir.string();
  for (const std::string& path : {missing, directory}) {
    Climate climate;
    SCOPED_TRACE(path);
    EXPECT_FALSE(search(climate, path, 6, 18));
    // Compares just the start, because the rest of the message is the reason for the failure and
    // differs between the two paths.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    ASSERT_EQ(climate.sunDirection.size(), 13u);
    for (int i = 0; i < 13; ++i) expectSameVector(climate.sunDirection[i], quietSun(6 + i).direction);
    EXPECT_TRUE(climate.directPPFD.empty());
    EXPECT_TRUE(climate.diffusePPFD.empty());
    EXPECT_TRUE(climate.airTemperature.empty());
    EXPECT_TRUE(climate.relativeHumidity.empty());
    EXPECT_EQ(out, "");
  }
}

TEST_F(WeatherFile, ErrorListsHoursWithoutALineOrWithSeveral) {
  struct Case { const char* text; double start, end; const char* problem; };
  // Missing hours are named before hours with several lines, joined by a semicolon. In the second
  // case 9 and 9.2 both fall within half an hour of 9, while 9.2 is 0.8 away from 10 and leaves
  // that hour its single line.
  const Case cases[] = {
      {"1 172 12 20 0.6 1000 200\n", 12, 14, "no line for day 172 at hours 13, 14"},
      {"1 172 9 20 0.6 1000 200\n1 172 9.2 20 0.6 1000 200\n1 172 10 20 0.6 1000 200\n", 9, 10,
       "hours 9 matched by more than one line of day 172"},
      {"1 172 9 20 0.6 1000 200\n1 172 9 20 0.6 1000 200\n", 9, 11,
       "no line for day 172 at hours 10, 11; hours 9 matched by more than one line of day 172"},
  };
  for (const Case& c : cases) {
    Climate climate;
    std::string path = write(c.text);
    EXPECT_FALSE(search(climate, path, c.start, c.end));
    EXPECT_EQ(error, path + ": " + c.problem);
    EXPECT_TRUE(climate.airTemperature.empty());
  }
}

TEST_F(WeatherFile, LineWithoutSevenNumbersIsSkippedWithAWarning) {
  Climate climate;
  // Each of the first four lines fails in its own way: words, six numbers, a word as the seventh,
  // and 1e999, which is too large for a double. The run still succeeds because the last line
  // serves hour 10.
  std::string path = write(
      "id day hour Tair RH total diffuse\n"
      "1 172 10 25.3 0.65 1500\n"
      "1 172 10 25.3 0.65 1500 x\n"
      "1 172 10 1e999 0.65 1500 300\n"
      "1 172 10 25.3 0.65 1500 300\n");
  ASSERT_TRUE(search(climate, path, 10, 10)) << error;
  EXPECT_EQ(climate.airTemperature[0], 25.3);
  std::string expected;
  for (int line = 1; line <= 4; ++line)
    expected += "canopyps: warning: " + path + ":" + std::to_string(line) + ": expected 7 numbers, line skipped\n";
  EXPECT_EQ(err, expected);
}

TEST_F(WeatherFile, OtherIntervalsSearchTheRunsOwnHours) {
  std::string text;
  // Hours 7 and 9 have lines too, but lie a full hour from the nearest hour of the run and must go
  // unused.
  for (int hour = 6; hour <= 10; ++hour)
    text += "0 172 " + std::to_string(hour) + " " + std::to_string(hour) + " 0.5 1000 100\n";
  Climate climate;
  ASSERT_TRUE(search(climate, write(text), 6, 10, 2)) << error;
  ASSERT_EQ(climate.airTemperature.size(), 3u);
  const double hours[] = {6, 8, 10};
  ASSERT_EQ(climate.sunDirection.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(climate.airTemperature[i], hours[i]);
    expectSameVector(climate.sunDirection[i], quietSun(hours[i]).direction);
  }
}

TEST_F(WeatherFile, UnsilencedSearchAddsOnlyTheSunDiagnostics) {
  Climate climate;
  ASSERT_TRUE(search(climate, write("1 172 10 25.3 0.65 1500 300\n"), 10, 10, 1, 0));
  // The weather line is printed ahead of the sun's angles. The markers, RH and Tair of the
  // computed climate don't appear.
  EXPECT_EQ(out,
            "diffuse1 light: 300\n"
            "thetas: 1.04398\nderta: 0.409265\nPhi: 0.698132\nh: -0.523599\nphys: 1.14895\n");
}

TEST_F(WeatherFile, ManyUnreadableLinesGiveTenWarningsAndATotal) {
  std::string text;
  for (int k = 0; k < 25; ++k) text += "not a weather line\n";
  const std::string path = write(text + "1 172 10 25.3 0.65 1500 300\n");
  Climate climate;
  ASSERT_TRUE(search(climate, path, 10, 10)) << error;
  std::string expected;
  for (int line = 1; line <= 10; ++line)
    expected += "canopyps: warning: " + path + ":" + std::to_string(line) + ": expected 7 numbers, line skipped\n";
  // The total counts every skipped line, the ten already named included, so it is 25 and not 15.
  expected += "canopyps: warning: " + path + ": 25 lines skipped (not 7 numbers)\n";
  EXPECT_EQ(err, expected);
}

TEST_F(WeatherFile, ALineOutsideThePhysicalRangesIsRefusedWithItsLine) {
  struct Case {
    const char* line;     // of day 172 at hour 10, after a good line of hour 9
    const char* problem;  // "" when the line is taken
  };
  // The limits belong to the range: a total of 3000, a temperature of -50 and a diffuse light
  // equal to the total are all taken.
  const Case cases[] = {
      {"1 172 10 25 60 3500 300", "the total PPFD (column 6) is 3500, outside its range: 0 to 3000 umol m-2 s-1"},
      {"1 172 10 25 60 3000 300", ""},
      {"1 172 10 25 60 1500 -1", "the diffuse PPFD (column 7) is -1, outside its range: 0 to 3000 umol m-2 s-1"},
      {"1 172 10 25 60 500 600",
       "the diffuse PPFD (column 7) is 600, above the total PPFD (column 6) 500: the direct light, their difference, "
       "would be negative"},
      {"1 172 10 25 60 500 500", ""},
      {"1 172 10 70 60 1500 300", "the air temperature (column 4) is 70, outside its range: -50 to 60 degrees C"},
      {"1 172 10 -50 60 0 0", ""},
      {"1 172 10 25 150 1500 300", ""},  // the humidity column is read by no part of the model
  };
  for (const Case& c : cases) {
    Climate climate;
    const std::string path = write(std::string("1 172 9 25 60 1000 200\n") + c.line + "\n");
    // Needed because a good case expects an empty error, and the refusal of the case before would
    // otherwise still be there.
    error.clear();
    const bool ok = search(climate, path, 9, 10);
    EXPECT_EQ(ok, std::string(c.problem).empty()) << c.line;
    EXPECT_EQ(error, ok ? "" : path + ":2: " + c.problem) << c.line;
  }
  // A line no hour of the run takes is not judged.
  Climate climate;
  // Hour 14 is not in the run and day 171 is another day, so their impossible values do no harm.
  EXPECT_TRUE(search(climate, write("1 172 9 25 60 1000 200\n1 172 14 25 60 9999 300\n1 171 9 99 60 -5 0\n"), 9, 9))
      << error;
}
