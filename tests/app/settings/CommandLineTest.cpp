/*
 * Checks how parseCommandLine() turns positional words and the options behind them into
 * RunSettings, and which lines it refuses with what message. The usual path is to take
 * baseArguments(), change a position or append options, and hand the result to parse(), which runs
 * the parser with standard output captured and turns a RunFailure into a status and an error text.
 * Word 0 is the program name, so position n of a message is args[n] in the tests. The hour-range
 * helpers that count a run's hours are checked here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/CommandLine.h"
#include "shared/Log.h"
#include "app/settings/RunFailure.h"
#include "shared/HourRange.h"
#include "tracing/bvh/BvhEngine.h"

namespace {

// A valid command line of the facet run; tests change single positions.
std::vector<std::string> baseArguments() {
  // 29 words: the program name and 28 positions. The last is position 28 (useLeafCurves), which is
  // why tests switch to the curves mode through back() and can append the curves file or options
  // directly behind it.
  return {"canopyps", "172", "12", "0", "10", "0", "10", "0", "5", "1", "canopy.txt", "out.txt", "0.05", "0.1",
          "2", "1", "6", "18", "1", "0", "params.txt", "0", "0", "0", "weather.txt", "1", "1", "1", "0"};
}

// A status of 0 means that no RunFailure was thrown. After a refusal `settings` is still
// default-built, because the assignment in parse() never happened, so tests look at the status
// first.
struct Parsed {
  RunSettings settings;
  int status = 0;
  std::string error;
  std::string stdoutText;
};

// Takes the words by value because argv needs writable characters that live until the parser
// returns. The capture is ended after the catch, so it is closed for accepted and refused lines
// alike.
Parsed parse(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  Parsed p;
  testing::internal::CaptureStdout();
  try {
    Log log;
    // The count leaves out the closing null pointer, as the argc of main() does.
    p.settings = parseCommandLine(static_cast<int>(args.size()), argv.data(), log);
  } catch (const RunFailure& f) {
    p.status = f.status();
    p.error = f.what();
  }
  p.stdoutText = testing::internal::GetCapturedStdout();
  return p;
}

}  // namespace

// The longest leading number counts and the rest is dropped: "1.9" read as an integer stops at the
// dot and gives 1, and "2.5e1x" gives 2.5 times 10. A text with no number in front gives 0 and is
// no error at this level; it is for the checks on each position to refuse that 0.
TEST(CommandLine, ReadsNumbersAsAtoiAndAtofDo) {
  EXPECT_EQ(parseIntArgument("12abc"), 12);
  EXPECT_EQ(parseIntArgument("abc"), 0);
  EXPECT_EQ(parseIntArgument(" -3"), -3);
  EXPECT_EQ(parseIntArgument("1.9"), 1);
  EXPECT_EQ(parseRealArgument("2.5e1x"), 25);
  EXPECT_EQ(parseRealArgument(""), 0);
  EXPECT_EQ(parseRealArgument("x1"), 0);
}

// The reals are compared exactly: the literal 0.05 and the text "0.05" round to the same double.
TEST(CommandLine, ParsesEveryPosition) {
  Parsed p = parse(baseArguments());
  ASSERT_EQ(p.status, 0) << p.error;
  const RunSettings& s = p.settings;
  EXPECT_EQ(s.d, 172);
  EXPECT_EQ(s.max_x, 10);
  EXPECT_EQ(s.nd, 1);
  EXPECT_EQ(s.Model, "canopy.txt");
  EXPECT_EQ(s.out, "out.txt");
  EXPECT_EQ(s.leaf_t, 0.05);
  EXPECT_EQ(s.r, 0.1);
  EXPECT_EQ(s.modelType, 2);
  EXPECT_EQ(s.startHour, 6);
  EXPECT_EQ(s.endHour, 18);
  EXPECT_EQ(s.ParameterFile, "params.txt");
  EXPECT_EQ(s.weatherFile, "");  // read only when position 23 is 1
  EXPECT_EQ(s.useEnergyBalanceModel, 1);
  EXPECT_EQ(s.useLeafCurves, 0);
  // An accepted line prints nothing; the usage line belongs to lines that are too short.
  EXPECT_TRUE(p.stdoutText.empty());
}

TEST(CommandLine, RefusesShortCommandLinesWithTheUsageLine) {
  // Spelled out here and not taken from kUsageLine, since the two differ: this one opens with an
  // error line and writes "modeltype", where kUsageLine has "modelType".
  const std::string expected =
      "error, not enough parameters !\n"
      "d h min_x max_x y y z z nd Model out leaf_t r modeltype(1,2,3) isWholeDay(0,1) startHour endHour "
      "intervalHour silence ParameterFile useN_profile_Vcmax_Jmax useWeatherDatafile weatherFile "
      "useEnergyBalanceModel useThermalModel useStomataModel\n";
  std::vector<std::string> shortLine = baseArguments();
  // Drops position 28, which leaves 27 arguments behind the program name.
  shortLine.pop_back();
  std::vector<std::string> curvesWithoutFile = baseArguments();
  // Turns useLeafCurves on, which makes a position 29 necessary; the line still ends at 28.
  curvesWithoutFile.back() = "1";
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {shortLine, "expected 28 arguments (29 when useLeafCurves is 1), got 27"},
      {std::vector<std::string>{"canopyps"}, "expected 28 arguments (29 when useLeafCurves is 1), got 0"},
      {curvesWithoutFile, "position 29 (curvesFile) is missing: position 28 (useLeafCurves) is 1"},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.first);
    EXPECT_EQ(p.status, kExitRefusedCommandLine);
    EXPECT_EQ(p.stdoutText, expected);
    // The expected text may stand anywhere in the message, so the wording around it is free to
    // change.
    EXPECT_NE(p.error.find(c.second), std::string::npos) << p.error;
  }
  std::vector<std::string> curves = curvesWithoutFile;
  // The same line with its curves file is accepted, which shows that the missing word was the sole
  // reason for the refusal above.
  curves.push_back("curves.txt");
  Parsed ok = parse(curves);
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.settings.curvesFile, "curves.txt");
}

// Calls the parser directly, because parse() would pass a non-null argv. With a count of 0 and a
// null argv there is no program name to read, and the parser must not touch argv[0].
TEST(CommandLine, EmptyArgumentVectorPrintsTheLongUsageLine) {
  testing::internal::CaptureStdout();
  int status = 0;
  try {
    Log log;
    parseCommandLine(0, nullptr, log);
  } catch (const RunFailure& f) {
    status = f.status();
  }
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, std::string(kUsageLine) + "\n");
  EXPECT_NE(out.find("modelType(1,2,3)"), std::string::npos);
}

// The base line already names weather.txt at position 24 with the switch at position 23 off, and
// the setting is then empty. Turning the switch on is all that is changed here.
TEST(CommandLine, WeatherFileIsTakenOnlyWhenUsed) {
  std::vector<std::string> args = baseArguments();
  args[23] = "1";
  EXPECT_EQ(parse(args).settings.weatherFile, "weather.txt");
}

TEST(CommandLine, RefusesValuesTheRunCannotSupport) {
  struct Case { int position; const char* value; const char* mentions; };
  // Each case changes one position of the base line, whose box runs from 0 to 10 in x and y and
  // from 0 to 5 in z and whose hours run from 6 to 18. So a min_z of 5 makes a flat box, and 1e400
  // overflows to infinity. A step of 0.0001 gives 12 / 0.0001 + 1 = 120001 hours. A step of 1e-300
  // gives 1.2e+301, far above the range of an int, so the limit must be applied while the count is
  // still a real number.
  const Case cases[] = {
      {1, "0", "position 1 (d) is 0: a day of the year, from 1 to 366, is needed"},
      {1, "-5", "position 1 (d) is -5"},
      {1, "367", "position 1 (d) is 367"},
      {9, "0", "position 9 (nd)"},
      {9, "-1", "position 9 (nd)"},
      {9, "nan", "position 9 (nd)"},
      {9, "1e-300", "position 9 (nd)"},
      {4, "0", "positions 3 and 4"},      // flat box
      {4, "-5", "positions 3 and 4"},     // inverted box
      {6, "inf", "position 6 (max_y)"},
      {8, "1e400", "position 8 (max_z)"},
      {7, "5", "positions 7 and 8"},
      {18, "0", "position 18 (intervalHour)"},
      {18, "-1", "position 18 (intervalHour)"},
      {18, "1e-300", "give 1.2e+301 hours; a run simulates at most 100000"},
      {18, "0.0001", "give 120001 hours; a run simulates at most 100000"},
      {17, "inf", "position 17 (endHour)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = baseArguments();
    args[c.position] = c.value;
    Parsed p = parse(args);
    EXPECT_EQ(p.status, kExitRefusedCommandLine) << c.position << " " << c.value;
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

// The accepted side of the limits whose refused neighbours, 0 and 367, are in the test above. The
// command line has no year, so day 366 is taken without asking whether the year has one.
TEST(CommandLine, TakesTheFirstAndLastDaysOfALeapYear) {
  for (const char* day : {"1", "366"}) {
    std::vector<std::string> args = baseArguments();
    args[1] = day;
    EXPECT_EQ(parse(args).status, 0) << day << ": " << parse(args).error;
  }
}

TEST(CommandLine, TheLongestRunIsAccepted) {
  // Both sides of the limit of 100000 hours. 24 / 0.00024 is 100000 steps, and with the first hour
  // one too many. 24 / 0.00024001 is about 99995.8, cut to 99995 steps, or 99996 hours.
  std::vector<std::string> args = baseArguments();
  args[16] = "0";
  args[17] = "24";
  args[18] = "0.00024";  // hours 0 to 24: 100001 of them, as the quotient rounds
  const Parsed many = parse(args);
  EXPECT_EQ(many.status, kExitRefusedCommandLine);
  EXPECT_NE(many.error.find("give 100001 hours"), std::string::npos) << many.error;
  args[18] = "0.00024001";  // 99996 hours
  EXPECT_EQ(parse(args).status, 0) << parse(args).error;
}

// The hours are clock hours of the simulated day, and a range runs forward:
// a start after the end, an hour outside 0 to 24 and a step of 0 or less are
// refused with the reason. isWholeDay 0 judges h alone.
TEST(CommandLine, RefusesHoursOutsideTheDayAndRangesThatRunBackward) {
  // The words for positions 15, 2, 16, 17 and 18, in this order, with the message expected for
  // them.
  struct Case {
    const char* isWholeDay;
    const char* h;
    const char* start;
    const char* end;
    const char* interval;
    const char* error;  // empty: accepted
  };
  // The range 6 to 5.5 shows why the hours themselves must be compared: -0.5 steps cut toward zero
  // are 0, which hourSlots() counts as one hour, so a check on the count would let it through. The
  // accepted rows include both ends of the day, a range of one hour (12 to 12), and values that
  // would be refused if their position were read.
  const Case cases[] = {
      {"1", "12", "18", "6", "1",
       "positions 16 to 18 (startHour 18, endHour 6, intervalHour 1) give no hour: the start is after the end "
       "(position 17 must be at least position 16)"},
      {"1", "12", "6", "5.5", "1", "give no hour: the start is after the end"},  // within a step: still backward
      {"1", "12", "6", "25", "1", "position 17 (endHour) is 25: a clock hour of the day, from 0 to 24, is needed"},
      {"1", "12", "-3", "18", "1", "position 16 (startHour) is -3: a clock hour of the day, from 0 to 24"},
      {"1", "12", "-0.5", "0", "1", "position 16 (startHour) is -0.5"},
      {"1", "12", "nan", "18", "1", "position 16 (startHour) is nan: a finite number is needed"},
      {"1", "12", "6", "18", "0", "position 18 (intervalHour) is 0: the step must be above 0"},
      {"1", "12", "6", "18", "-1", "position 18 (intervalHour) is -1: the step must be above 0"},
      {"0", "25", "6", "18", "1", "position 2 (h) is 25: a clock hour of the day, from 0 to 24, is needed"},
      {"0", "-3", "6", "18", "1", "position 2 (h) is -3"},
      {"2", "25", "6", "18", "1", ""},  // any isWholeDay but 0 is the range: h is not read
      {"0", "24", "18", "6", "0", ""},  // a single hour: positions 16 to 18 are not read
      {"0", "0", "6", "18", "1", ""},
      {"1", "12", "0", "24", "1", ""},
      {"1", "12", "12", "12", "1", ""},
      {"1", "12", "6", "18.5", "5", ""},  // an end off the step is the reference's: hours 6, 11, 16
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = baseArguments();
    args[2] = c.h;
    args[15] = c.isWholeDay;
    args[16] = c.start;
    args[17] = c.end;
    args[18] = c.interval;
    const Parsed p = parse(args);
    const std::string what = std::string(c.isWholeDay) + " " + c.h + " " + c.start + " " + c.end + " " + c.interval;
    // An empty text marks an accepted row; the checks for a refusal below must then be skipped, as
    // find() with an empty text succeeds on every message.
    if (*c.error == '\0') {
      EXPECT_EQ(p.status, 0) << what << ": " << p.error;
      continue;
    }
    EXPECT_EQ(p.status, kExitRefusedCommandLine) << what;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << what << ": " << p.error;
  }
}

// Each of the three range values would be refused in a whole-day run. With isWholeDay 0 they are
// replaced: start and end both become h, here 12, and the step becomes 1. Code that walks the
// range then needs no case of its own for a single hour, since a count of 0 steps is one hour.
TEST(CommandLine, SingleHourRunIgnoresTheHourRange) {
  std::vector<std::string> args = baseArguments();
  args[15] = "0";
  args[16] = "nan";
  args[17] = "-4";
  args[18] = "0";
  Parsed p = parse(args);
  ASSERT_EQ(p.status, 0) << p.error;
  EXPECT_EQ(p.settings.startHour, 12);
  EXPECT_EQ(p.settings.endHour, 12);
  EXPECT_EQ(p.settings.intervalHour, 1.0);
  EXPECT_EQ(hourCount(p.settings.startHour, p.settings.endHour, p.settings.intervalHour), 0);
}

// `n` is (end - start) / interval cut toward zero and `slots` is n + 1, but not below 0. From 6 to
// 18 by 2.5 there are 4.8 steps, so n is 4 and the 5 hours are 6, 8.5, 11, 13.5 and 16. From 6 to
// 2 by 1, n is -4 and there is no slot.
TEST(HourRange, CountsTruncateTowardZero) {
  struct Case { double start, end, interval; int n, slots; };
  const Case cases[] = {
      {6, 18, 1, 12, 13}, {6, 18, 5, 2, 3}, {6, 18, 0.5, 24, 25}, {6, 18, 2.5, 4, 5},
      {12, 12, 1, 0, 1},  {6, 5.5, 1, 0, 1}, {6, 5, 1, -1, 0},   {6, 2, 1, -4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hourCount(c.start, c.end, c.interval), c.n) << c.start << " " << c.end << " " << c.interval;
    EXPECT_EQ(hourSlots(c.start, c.end, c.interval), c.slots);
  }
}

// The names must be spelled as here, with modelType in the form of kUsageLine. An unknown name
// gives 0, which cannot be mistaken for a position because word 0 is the program name.
TEST(CommandLine, PositionsAreNamedAsTheUsageLineNamesThem) {
  struct Case { const char* name; int position; };
  const Case cases[] = {{"d", 1},          {"min_x", 3},        {"max_z", 8},          {"nd", 9},
                        {"Model", 10},     {"modelType", 14},   {"startHour", 16},     {"intervalHour", 18},
                        {"silence", 19},   {"weatherFile", 24}, {"useLeafCurves", 28}, {"curvesFile", 29},
                        {"no such name", 0}};
  for (const Case& c : cases) EXPECT_EQ(argumentPosition(c.name), c.position) << c.name;
}

TEST(CommandLine, TheTidyOutputsNeedAFileAndTheFacetRun) {
  std::vector<std::string> curves = baseArguments();
  curves.back() = "1";
  // In the curves mode position 29 is the curves file, so it has to be in place before any option
  // is appended.
  curves.push_back("curves.txt");
  struct Case {
    bool curvesMode;
    std::vector<std::string> options;
    const char* error;
  };
  // An empty word after an option counts as a missing file name. The last two rows do name a file,
  // so it is the mode that is refused.
  const Case cases[] = {
      {false, {"--long"}, "option --long needs a file name after it"},
      {false, {"--totals", ""}, "option --totals needs a file name after it"},
      {true, {"--long", "l.csv"}, "option --long needs the facet run: position 28 is 1"},
      {true, {"--totals", "t.csv"}, "option --totals needs the facet run: position 28 is 1"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.curvesMode ? curves : baseArguments();
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Parsed p = parse(args);
    EXPECT_EQ(p.status, kExitRefusedCommandLine) << c.error;
    // rfind() from index 0 finds the text only at the very start, so this asks that the message
    // begin with it.
    EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
  }
  std::vector<std::string> both = baseArguments();
  for (const char* word : {"--long", "l.csv", "--totals", "t.csv"}) both.push_back(word);
  // Two options in one line must each take their own file name and leave the other's alone.
  const Parsed ok = parse(both);
  ASSERT_EQ(ok.status, 0) << ok.error;
  EXPECT_EQ(ok.settings.longFile, "l.csv");
  EXPECT_EQ(ok.settings.totalsFile, "t.csv");
}

// The per-hour tables read the direct light of every facet-hour (their
// sunlit share) and the long table its kinds and faces: a run that writes
// one keeps the six light series; a run with only the result table keeps
// their sum.
TEST(CommandLine, TheOutputsThatReadTheLightByKindKeepItsSeries) {
  const struct {
    std::vector<std::string> options;
    bool series;
  } cases[] = {
      {{}, false},
      {{"--budget", "b.txt"}, false},
      {{"--long", "l.csv"}, true},
      {{"--totals", "t.csv"}, true},
      {{"--leaves", "l.csv"}, true},
      {{"--plants", "p.csv"}, true},
      {{"--profile", "p.csv"}, true},
  };
  // The row without options and the one with --budget show that the series are not kept by
  // default, nor for just any extra output.
  for (const auto& c : cases) {
    std::vector<std::string> args = baseArguments();
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Parsed p = parse(args);
    ASSERT_EQ(p.status, 0) << p.error;
    EXPECT_EQ(resultsKeepLightSeries(p.settings), c.series) << (c.options.empty() ? "none" : c.options[0]);
  }
  // Settings filled in by code and not by the parser can ask for the series through this flag,
  // with no output file named.
  RunSettings embedded;
  embedded.keepsLightSeries = true;
  EXPECT_TRUE(resultsKeepLightSeries(embedded));
}

TEST(CommandLine, TheEngineIsStreamModesAndNamedAfterParsing) {
  struct Case {
    std::vector<std::string> options;
    const char* engine;  // as parsed; null when refused
    const char* error;
  };
  // With --random stream and no --engine the default depends on the build: bvh where that engine
  // is compiled in, else grid. A fixed name here would fail in one of the two builds.
  const char* streamDefault = bvhEngineBuilt() ? "bvh" : "grid";
  // Without --random stream the engine is grid and bvh is refused. An engine that is named wins
  // over the default, as the row with stream and grid shows even where bvh is built in.
  const Case cases[] = {
      {{}, "grid", ""},
      {{"--engine", "grid"}, "grid", ""},
      {{"--random", "stream"}, streamDefault, ""},
      {{"--random", "stream", "--engine", "grid"}, "grid", ""},
      {{"--engine", "bvh"}, nullptr, "option --engine bvh needs --random stream"},
      {{"--random", "stream", "--engine", "kd"}, nullptr, "option --engine needs 'grid' or 'bvh' after it"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = baseArguments();
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Parsed p = parse(args);
    // Has to be asked before the comparison below, since a std::string must not be compared with a
    // null pointer.
    if (c.engine == nullptr) {
      EXPECT_EQ(p.status, kExitRefusedCommandLine) << c.error;
      EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    } else {
      ASSERT_EQ(p.status, 0) << p.error;
      EXPECT_EQ(p.settings.engine, c.engine);
    }
  }
}

TEST(CommandLine, TheAirTemperatureOptionNamesTheLeafModelsAir) {
  std::vector<std::string> curves = baseArguments();
  curves.back() = "1";
  curves.push_back("curves.txt");
  struct Case {
    bool weather;
    bool curvesMode;
    std::vector<std::string> options;
    const char* error;  // empty: accepted
    bool hourly;        // leafTakesHourlyAir
  };
  // Without the option the air follows the weather switch: parameter file when off, hourly when
  // on. The option overrides it both ways, so "hourly" holds without a weather file and
  // "parameter" holds with one. The rows with a missing or unknown word, and the one in the curves
  // mode, are refused.
  const Case cases[] = {
      {false, false, {}, "", false},  // the reference's: the parameter file's Tair
      {true, false, {}, "", true},    // the reference's: the weather file's hours
      {false, false, {"--air-temperature", "hourly"}, "", true},
      {true, false, {"--air-temperature", "parameter"}, "", false},
      {false, false, {"--air-temperature", "parameter"}, "", false},
      {false, false, {"--air-temperature"}, "option --air-temperature needs 'hourly' or 'parameter' after it", false},
      {false, false, {"--air-temperature", "daily"}, "option --air-temperature needs 'hourly' or 'parameter'", false},
      {false, true, {"--air-temperature", "hourly"},
       "option --air-temperature needs the facet run: position 28 is 1, and the curves are drawn at the parameter "
       "file's Tair",
       false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.curvesMode ? curves : baseArguments();
    // Position 23 is the weather switch; position 24 names a file in the base line already.
    if (c.weather) args[23] = "1";
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Parsed p = parse(args);
    const std::string what = (c.options.empty() ? std::string("none") : c.options.back()) +
                             (c.weather ? " with weather" : "");
    if (*c.error != '\0') {
      EXPECT_EQ(p.status, kExitRefusedCommandLine) << what;
      EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << what << ": " << p.error;
      continue;
    }
    ASSERT_EQ(p.status, 0) << what << ": " << p.error;
    EXPECT_EQ(leafTakesHourlyAir(p.settings), c.hourly) << what;
  }
}

TEST(CommandLine, TheLeavesPlantsAndProfileOptionsNameTheirFilesAndCut) {
  std::vector<std::string> args = baseArguments();
  for (const char* word : {"--leaves", "l.csv", "--plants", "p.csv", "--profile", "pr.csv", "--layer-thickness", "2.5",
                           "--lai-step", "0.25", "--plant-file", "canopy.plants.csv"}) {
    args.push_back(word);
  }
  const Parsed p = parse(args);
  ASSERT_EQ(p.status, 0) << p.error;
  EXPECT_EQ(p.settings.leavesFile, "l.csv");
  EXPECT_EQ(p.settings.plantsFile, "p.csv");
  EXPECT_EQ(p.settings.profileFile, "pr.csv");
  EXPECT_EQ(p.settings.layerThickness, 2.5);
  // No --layers was given, so this is the default and is not worked out from the thickness: the
  // box is 5 high, and layers of 2.5 would make 2.
  EXPECT_EQ(p.settings.profileLayers, 10);
  EXPECT_EQ(p.settings.laiStep, 0.25);
  EXPECT_EQ(p.settings.plantFile, "canopy.plants.csv");

  // Each row breaks one rule. --layers without --profile has nothing to cut, --layers with
  // --layer-thickness would fix the same thing twice, and 0 and 2.5 are both outside the whole
  // numbers from 1 to 10000. nan must be refused as well, although it is neither above nor below
  // 0.
  const struct {
    std::vector<std::string> options;
    const char* error;
  } refused[] = {
      {{"--layers", "4"}, "option --layers cuts the profile: it needs --profile FILE"},
      {{"--profile", "p.csv", "--layers", "4", "--layer-thickness", "2"},
       "give --layers or --layer-thickness, not both: both say how thick the height layers are"},
      {{"--profile", "p.csv", "--layers", "0"}, "option --layers needs a whole number from 1 to 10000 after it"},
      {{"--profile", "p.csv", "--layers", "2.5"}, "option --layers needs a whole number from 1 to 10000 after it"},
      {{"--profile", "p.csv", "--lai-step", "-1"}, "option --lai-step needs a number above 0 after it (leaf area index)"},
      {{"--profile", "p.csv", "--layer-thickness", "nan"}, "option --layer-thickness needs a number above 0 after it (cm)"},
      {{"--leaves"}, "option --leaves needs a file name after it"},
      {{"--plant-file", ""}, "option --plant-file needs a file name after it"},
  };
  for (const auto& r : refused) {
    std::vector<std::string> a = baseArguments();
    a.insert(a.end(), r.options.begin(), r.options.end());
    const Parsed q = parse(a);
    EXPECT_EQ(q.status, 1) << r.error;
    // Compared as a whole, unlike the refusals above that check only a part or the start: any
    // change of the wording shows up here.
    EXPECT_EQ(q.error, r.error);
  }
  std::vector<std::string> curves = baseArguments();
  curves.back() = "1";
  // curves.txt comes first because it is position 29; the option can only follow the positions.
  for (const char* word : {"curves.txt", "--plants", "p.csv"}) curves.push_back(word);
  EXPECT_EQ(parse(curves).error,
            "option --plants needs the facet run: position 28 is 1, and the curves mode has no facet results");
}
