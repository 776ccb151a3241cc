// What the weather import does with inputs it cannot use: one line on
// standard error that names the file (and the line at fault), exit 2, and
// no output file, neither complete nor partial; a command line it refuses
// gives exit 1.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/import/WeatherFixtures.h"

namespace {

using namespace weathertest;

// Day 200 of the fixture EPW with line `line` (counted from 1) replaced.
std::string epwWithLine(int line, const std::string& text) {
  std::vector<EpwRecord> records = epwNight(7, 18, 0);
  // The 19th and 20th follow in date order, which makes the file run from day 199 to day 201 of
  // 2005, the range that the case asking for day 250 expects to be told.
  for (int d = 19; d <= 20; ++d) {
    const std::vector<EpwRecord> day = epwNight(7, d, 10);
    records.insert(records.end(), day.begin(), day.end());
  }
  std::vector<std::string> lines = importtest::linesOf(epwFile(records));
  // The line must exist, since the index is not checked. Replacing a line keeps the count, so the
  // lines after it stay where they were.
  lines[line - 1] = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Line 8 is DATA PERIODS; the records of 19 July, hour h, are on line 32 + h.
EpwRecord julyNineteenth(int hour) {
  EpwRecord r;
  r.hour = hour;
  r.temperature = 10 + hour / 10.0;
  r.humidity = 40 + hour;
  return r;
}

// The EPW data line of `r` with field `field` (counted from 1) replaced.
std::string withField(const EpwRecord& r, int field, const std::string& text) {
  std::string line = epwDataLine(r);
  std::size_t start = 0;
  // Each pass steps over one comma, so for field 14 the start ends up just behind the 13th. The
  // field must exist: a search that finds no comma returns npos, and adding 1 turns that into 0,
  // the beginning of the line.
  for (int k = 1; k < field; ++k) start = line.find(',', start) + 1;
  // The last field has no comma behind it; the length is then larger than what is left, and
  // replace() stops at the end of the line.
  return line.replace(start, line.find(',', start) - start, text);
}

// A CSV day, 0:00 of 19 July to 0:00 of the 20th, one row an hour on lines
// 2 to 26 (hour h on line h + 2), with the rows of `changed` replaced by
// their text, or left out where the text is empty.
std::string csvDay(const std::map<int, std::string>& changed = {}) {
  std::string csv = "time,g,d,t,rh\n";
  for (int h = 0; h <= 24; ++h) {
    const auto c = changed.find(h);
    if (c != changed.end()) {
      if (!c->second.empty()) csv += c->second + "\n";
      continue;
    }
    // Hour 24 is written as 0:00 of the next day. Hours below 10 have one digit here, as in T4:00,
    // while the replaced rows write T05:00, so the cases need a reader that takes both forms.
    csv += std::string(h < 24 ? "2021-07-19T" : "2021-07-20T") + std::to_string(h % 24) + ":00,100,50,20,60\n";
  }
  return csv;
}

// The day and the columns of csvDay().
const std::vector<std::string> kCsvArgs = {"--day",      "200", "--time",        "time", "--global",   "g",
                                           "--diffuse",  "d",   "--temperature", "t",    "--humidity", "rh",
                                           "--latitude", "40",  "--longitude",   "0",    "--timezone", "0"};

// One row of the table that the first test runs. The expected line keeps its colons because it is
// joined directly to the path, and the piece of the message may stand anywhere in the error.
struct BadCase {
  const char* what;
  const char* file;  // the input's name in the folder
  std::string text;  // its content; empty: no such file
  std::vector<std::string> args;
  std::string line;     // ":N:" expected after the file's path, or "" when no line is at fault
  const char* because;  // a piece of the message
};

std::vector<BadCase> badCases() {
  EpwRecord missing = julyNineteenth(12);
  // EPW numbers its hours 1 to 24 by their end, so the record of hour 12 covers 11:00 to 12:00,
  // and the expected message speaks of hour 11.
  missing.global = 9999;  // EnergyPlus's mark of a missing value
  std::vector<BadCase> cases = {
      {"no such file", "absent.epw", "", {"--day", "200"}, "", "cannot open the weather file"},
      {"an EPW number that is not one",
       "site.epw",
       epwWithLine(44, withField(julyNineteenth(12), 14, "abc")),
       {"--day", "200"},
       ":44:",
       "field 14 (global horizontal radiation) is 'abc', not a number"},
      {"an EPW line cut short",
       "site.epw",
       epwWithLine(40, "2005,7,19,8,60,flags,18.2,12.0"),
       {"--day", "200"},
       ":40:",
       "at least 16 comma-separated fields"},
      {"an EPW day not in the file",
       "site.epw",
       epwWithLine(1, kChampaignLocation),
       {"--day", "250"},
       "",
       "day 250 is not in the file (its records run from day 199 of 2005 to day 201 of 2005)"},
      {"an EPW missing-value mark in an hour written",
       "site.epw",
       epwWithLine(44, epwDataLine(missing)),
       {"--day", "200"},
       ":44:",
       "global horizontal radiation (field 14) is missing here, and day 200 hour 11"},
      {"EPW data that are not hourly",
       "site.epw",
       epwWithLine(8, "DATA PERIODS,1,4,Data,Sunday, 7/18, 7/20"),
       {"--day", "200"},
       ":8:",
       "4 records per hour"},
      {"EPW records out of order",
       "site.epw",
       epwWithLine(44, epwDataLine(julyNineteenth(3))),
       {"--day", "200"},
       ":44:",
       "not later than the one before it"},
      {"a CSV without a named column",
       "day.csv",
       csvDay(),
       {"--day", "200", "--time", "time", "--global", "glob", "--diffuse", "d", "--temperature", "t", "--humidity",
        "rh", "--latitude", "40", "--longitude", "0", "--timezone", "0"},
       ":1:",
       "no column named 'glob' (its columns: time, g, d, t, rh)"},
      {"a CSV time that is none", "day.csv", csvDay({{5, "2021-07-19T25:00,100,50,20,60"}}), kCsvArgs,
       ":7:", "column 'time' holds '2021-07-19T25:00', not a date and time"},
      {"a CSV number that is none", "day.csv", csvDay({{5, "2021-07-19T05:00,1OO,50,20,60"}}), kCsvArgs,
       ":7:", "column 'g' holds '1OO', not a number"},
      {"a CSV line cut short", "day.csv", csvDay({{5, "2021-07-19T05:00,100"}}), kCsvArgs,
       ":7:", "this line has 2 fields"},
      {"a CSV hour repeated (daylight saving time)", "day.csv", csvDay({{5, "2021-07-19T04:00,100,50,20,60"}}),
       kCsvArgs, ":7:", "not later than the line before"},
      {"CSV records that are not hourly", "day.csv", csvDay({{5, "2021-07-19T04:30,100,50,20,60"}}), kCsvArgs,
       ":7:", "this time is 30 min after the line before; the import reads hourly records"},
      {"a CSV gap of hours", "day.csv", csvDay({{5, ""}, {6, ""}, {7, ""}}), kCsvArgs,
       ":7:", "the records jump 4 h from line 6 to this line, and day 200 hour 4 falls in the gap"},
      {"a CSV missing value in an hour written", "day.csv", csvDay({{12, "2021-07-19T12:00,NA,50,20,60"}}), kCsvArgs,
       ":14:", "global radiation (column 'g') is missing here"},
      {"a CSV missing-value code", "day.csv", csvDay({{12, "2021-07-19T12:00,100,50,-999,60"}}), kCsvArgs,
       ":14:", "air temperature (column 't') is -999 C, outside the plausible -90 to 60"},
      {"CSV time stamps whose offset changes",
       "day.csv",
       "time,g,d,t,rh\n2021-07-19T00:00+01:00,0,0,20,60\n2021-07-19T01:00+02:00,0,0,20,60\n",
       {"--day", "200", "--time", "time", "--global", "g", "--diffuse", "d", "--temperature", "t", "--humidity", "rh",
        "--latitude", "40", "--longitude", "0"},
       ":3:",
       "UTC offset is +2 h, not the earlier lines' +1 h"},
  };
  return cases;
}

// Runs every row of badCases() in a fresh folder, so that the listing at the end shows only what
// this case left behind.
TEST(WeatherBadInput, EachGivesOneLineNamingTheFileAndLineExit2AndNoOutput) {
  for (const BadCase& c : badCases()) {
    SCOPED_TRACE(c.what);
    const std::string folder = importtest::freshFolder("weather_bad_input");
    const std::string input = folder + c.file;
    // An empty text means the input is never written, which is how the case of the absent file
    // comes about.
    if (!c.text.empty()) importtest::writeFile(input, c.text);
    std::vector<std::string> args = {input, "-o", folder + "weather.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const importtest::Run run = importWeather(args);
    EXPECT_EQ(run.status, 2);
    // With a line at fault this gives "canopyps-import: <path>:44: ", without one
    // "canopyps-import: <path>: ".
    const std::string where = "canopyps-import: " + input + (c.line.empty() ? ": " : c.line + " ");
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(run.err.rfind(where, 0), 0u) << "does not begin with '" << where << "': " << run.err;
    EXPECT_EQ(importtest::linesOf(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.because), std::string::npos) << run.err;
    // The whole listing is compared, not just the output's name, so a temporary file under any
    // name fails the case too.
    EXPECT_EQ(importtest::filesIn(folder),
              c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file})
        << "an output or temporary file was left";
  }
}

// The input and its options are a usable day, so what fails is the output path, whose folders do
// not exist. The listing must show the input alone, which also rules out that the folders were
// created on the way.
TEST(WeatherBadInput, AnOutputThatCannotBeWrittenLeavesNothing) {
  const std::string folder = importtest::freshFolder("weather_bad_output");
  importtest::writeFile(folder + "day.csv", csvDay());
  std::vector<std::string> args = {folder + "day.csv", "-o", folder + "no/such/folder/weather.txt"};
  args.insert(args.end(), kCsvArgs.begin(), kCsvArgs.end());
  const importtest::Run run = importWeather(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "canopyps-import: cannot write '" + folder + "no/such/folder/weather.txt': No such file or directory\n");
  EXPECT_EQ(importtest::filesIn(folder), std::vector<std::string>{"day.csv"});
}

// Goes through runImportProgram() with the "weather" subcommand, where the tests above call
// importWeather(). The message is compared whole, including the system's reason, and standard
// output must stay empty.
TEST(WeatherBadInput, TheProgramExitsWith2AndSaysOneLine) {
  const std::string folder = importtest::freshFolder("weather_bad_program");
  const importtest::Run run =
      importtest::runImportProgram({"weather", folder + "absent.epw", "--day", "200", "-o", folder + "weather.txt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "canopyps-import: " + folder + "absent.epw: cannot open the weather file: No such file or directory\n");
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(importtest::filesIn(folder).empty());
}

// Both input files exist and are readable, so a refusal comes from the arguments and not from the
// data, which would give exit 2.
TEST(WeatherBadInput, RefusedCommandLinesExitWith1) {
  const std::string folder = importtest::freshFolder("weather_bad_usage");
  importtest::writeFile(folder + "site.epw", epwWithLine(1, kChampaignLocation));
  importtest::writeFile(folder + "day.csv", csvDay());
  const std::string epw = folder + "site.epw", csv = folder + "day.csv", out = folder + "weather.txt";
  const struct {
    std::vector<std::string> args;
    const char* because;
  } cases[] = {
      {{epw, "-o", out}, "--day D is needed"},
      {{epw, "--day", "0", "-o", out}, "--day is '0': a day of the year from 1 to 366 is needed"},
      {{epw, "--day", "200"}, "-o WEATHER is needed"},
      {{epw, "--day", "200", "--to-day", "199", "-o", out}, "--to-day 199 is before --day 200"},
      {{epw, "--day", "200", "-o", out, "--sun"}, "unknown option '--sun'"},
      {{epw, "--day", "200", "-o", out, "--stamp", "begin"}, "--stamp is 'begin': end, middle or start is needed"},
      {{epw, "--day", "200", "-o", out, "--global", "g"}, "--global applies to CSV input"},
      {{csv, "--day", "200", "-o", out, "--time", "time", "--diffuse", "d", "--temperature", "t", "--humidity", "rh",
        "--latitude", "40", "--longitude", "0"},
       "a CSV file needs --global COL"},
      {{csv, "--day", "200", "-o", out, "--time", "time", "--global", "g", "--diffuse", "d", "--temperature", "t",
        "--humidity", "rh", "--timezone", "0"},
       "a CSV file needs --latitude and --longitude"},
      {{csv, "--day", "200", "-o", out, "--time", "time", "--global", "g", "--diffuse", "d", "--temperature", "t",
        "--humidity", "rh", "--latitude", "40", "--longitude", "0"},
       "--timezone is needed"},
      {{csv,    "--day",
        "200",  "-o",
        out,    "--time",
        "time", "--global",
        "g",    "--diffuse",
        "d",    "--temperature",
        "t",    "--humidity",
        "rh",   "--latitude",
        "40",   "--longitude",
        "0",    "--timezone",
        "0",    "--radiation-unit",
        "W"},
       "--radiation-unit is 'W': one of W/m2, Wh/m2"},
  };
  // The arguments are complete lists, with nothing added. The CSV case without --global lacks
  // --timezone as well, so it also fixes which of the two is reported, in a single line. All cases
  // share one folder and one output path: a file written by one would fail the later ones too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.because);
    const importtest::Run run = importWeather(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(importtest::linesOf(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.because), std::string::npos) << run.err;
    EXPECT_FALSE(importtest::fileExists(out));
  }
}

}  // namespace
