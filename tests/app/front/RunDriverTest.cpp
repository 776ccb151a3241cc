// End-to-end runs of the built program on small hand-made inputs.

#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

// The paths of one test's own folder. After makeInputs only canopy and parameters exist as files;
// weather, out and curves are names that a run may read or write.
struct Inputs {
  std::string dir, canopy, parameters, weather, out, curves;
};

Inputs makeInputs(const std::string& name) {
  Inputs in;
  in.dir = freshFolder(name);
  in.canopy = in.dir + "canopy.txt";
  in.parameters = in.dir + "parameters.txt";
  in.weather = in.dir + "weather.txt";
  in.out = in.dir + "result.txt";
  in.curves = in.dir + "curves.txt";
  writeFile(in.canopy, kCanopy);
  writeFile(in.parameters, kParameters);
  return in;
}

// The command line of a run; `changes` replaces positions (1-based).
std::vector<std::string> arguments(const Inputs& in, std::vector<std::pair<int, std::string>> changes = {}) {
  std::vector<std::string> a = {"172", "12", "-1", "3", "-1", "3", "0", "2", "0.5", in.canopy, in.out, "0.05",
                                "0.1", "2", "1", "6", "18", "1", "0", in.parameters, "0", "0", "0", in.weather,
                                "1", "1", "1", "0"};
  for (auto& c : changes) {
    // The list holds 28 positions, so the optional 29th needs an entry before it can be set: {29,
    // path} grows the list to 29 and writes a[28].
    if (c.first == 29 && a.size() == 28) a.push_back("");
    a[c.first - 1] = c.second;
  }
  return a;
}

// Splits at line ends. A final line end adds no empty element, so an empty last element means that
// the text closes with a blank line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) out.push_back(line);
  return out;
}

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  // Moves on by one character after a match, not by the length of `what`, so overlapping matches
  // would count too.
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

}  // namespace

TEST(Run, RefusedCommandLineExitsWithOne) {
  Inputs in = makeInputs("refused");
  std::vector<std::string> a = arguments(in);
  // Leaves 27 positions, one short of the 28 the program expects.
  a.pop_back();
  ProgramRun r = runProgram(a);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(lines(r.out).at(0), "error, not enough parameters !");
  EXPECT_NE(r.err.find("canopyps: expected 28 arguments"), std::string::npos) << r.err;
  EXPECT_FALSE(fileExists(in.out));

  // A value out of range is refused with status 1 as well, but here standard output must stay
  // empty: the reason goes to standard error alone.
  ProgramRun bad = runProgram(arguments(in, {{9, "0"}}));
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("position 9 (nd)"), std::string::npos) << bad.err;
}

TEST(Run, MissingInputFilesExitWithTwo) {
  Inputs in = makeInputs("missing");
  ProgramRun noParameters = runProgram(arguments(in, {{20, in.dir + "nope.txt"}}));
  EXPECT_EQ(noParameters.status, 2);
  EXPECT_NE(noParameters.err.find("nope.txt"), std::string::npos) << noParameters.err;

  // Position 19 is the silence switch; the message about the unreadable canopy must reach standard
  // output even with it on.
  ProgramRun noCanopy = runProgram(arguments(in, {{10, in.dir + "nothing.txt"}, {19, "1"}}));
  EXPECT_EQ(noCanopy.status, 2);
  EXPECT_NE(noCanopy.out.find("Unable to open file"), std::string::npos);
  EXPECT_NE(noCanopy.err.find("nothing.txt"), std::string::npos) << noCanopy.err;

  // Position 23 set to 1 makes the run read the weather file, which makeInputs names but does not
  // write.
  ProgramRun noWeather = runProgram(arguments(in, {{23, "1"}}));
  EXPECT_EQ(noWeather.status, 2);
  EXPECT_NE(noWeather.err.find("weather.txt"), std::string::npos) << noWeather.err;
  EXPECT_FALSE(fileExists(in.out));
}

TEST(Run, ConsoleMessagesInOrder) {
  Inputs in = makeInputs("console");
  // Position 15 set to 0 traces the single hour of position 2 instead of the hours 6 to 18.
  ProgramRun r = runProgram(arguments(in, {{15, "0"}, {2, "12"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> expectedInOrder = {
      "new Grid OK, import data ...",
      "import data OK, total 3 triangles, setup cells ...",
      "setup cells OK, total 32 cells (3 triangles)",
      "tracing direct light ... ...",
      "day:  172",
      "hour: 12",
      "direct light PPFD:  1846.11",
      "diffuse light PPFD: 323.084",
      "x : (-1, 3)",
      "y : (-1, 3)",
      "z : (0, 2)",
      "light_nearest_distance : 0.5",
      "direct light direction : (0.284866, 9.08558e-05, -0.958567)",
      "finish!",
      "----------------",
      "",
      "tracing diffuse light ... ...",
      "finish!",
      "---------------",
      "",
      "open output file OK",
      "write data to output file Finish, total 3 triangles",
      "program End",
      std::string(50, '='),
      "",
  };
  const std::vector<std::string> got = lines(r.out);
  // The search goes on from the line after the last match. Other lines may stand in between, but
  // the order is fixed, and the repeated "finish!" must be there twice, once for direct and once
  // for diffuse light.
  auto it = got.begin();
  for (const std::string& want : expectedInOrder) {
    it = std::find(it, got.end(), want);
    ASSERT_NE(it, got.end()) << "missing or out of order: '" << want << "'\n" << r.out;
    ++it;
  }
  // The output closes with the rule of 50 signs and then one blank line.
  EXPECT_EQ(got.back(), "");
  EXPECT_EQ(got[got.size() - 2], std::string(50, '='));

  ProgramRun quiet = runProgram(arguments(in, {{15, "0"}, {2, "12"}, {19, "1"}}));
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  for (const char* progress : {"new Grid OK", "import data OK", "setup cells OK", "tracing direct light",
                                      "day:", "finish!", "open output file OK", "program End", "thetas: "}) {
    EXPECT_EQ(quiet.out.find(progress), std::string::npos) << progress;
  }
  // The climate's own lines are printed whatever silence says.
  EXPECT_EQ(countOf(quiet.out, "RH:\n"), 1u);
  EXPECT_EQ(countOf(quiet.out, "Tair: "), 1u);
}

TEST(Run, FacetTableLayout) {
  Inputs in = makeInputs("table");
  ProgramRun r = runProgram(arguments(in, {{19, "1"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> table = lines(readFile(in.out));
  ASSERT_EQ(table.size(), 3u);  // the facet on min_x is left out
  EXPECT_EQ(table[0].substr(0, 24), "x1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\t");
  // One block of columns for each hour from 6 to 18, which makes 13.
  EXPECT_EQ(countOf(table[0], "PPFD\t"), 13u);
  EXPECT_NE(table[0].find("\tfacetS\t6PPFD\t6Isat\t6RbcLim\t6Tleaf\t6gs\t6Ci\t6A\t7PPFD"), std::string::npos);
  EXPECT_EQ(table[0].substr(table[0].size() - 5), "18A\t\t");
  // Facet of area 2 with leaf number 0: the leaf model leaves its results at 0.
  EXPECT_EQ(table[1].rfind("0.00\t0.00\t1.00\t2.00\t0.00\t1.00\t0.00\t2.00\t1.00\t0\t1.00\t0.50\t0.00\t0.00\t0.07\t"
                           "1.50\t2.0000\t",
                           0),
            0u)
      << table[1];
  for (const std::string& row : {table[1], table[2]}) {
    // A tab follows each value: 17 for the facet itself, then 7 results for each of 13 hours, 17 +
    // 91 = 108 in all.
    EXPECT_EQ(countOf(row, "\t"), 17u + 13u * 7u);
    EXPECT_EQ(row.back(), '\t');
    EXPECT_EQ(row.find("nan"), std::string::npos);
  }
  // The last value here is the facet's area: its corners span two perpendicular sides of length 1,
  // so 1 x 1 / 2 = 0.5000.
  EXPECT_NE(table[2].find("\t2\t3.00\t0.25\t0.00\t0.05\t0.10\t2.00\t0.5000\t"), std::string::npos) << table[2];
}

// A run of one hour after sunset. The row then has a single block of seven results, all zero, and
// can be compared whole, including the number of decimals of each column.
TEST(Run, UnlitFacetAtNight) {
  Inputs in = makeInputs("night");
  ProgramRun r = runProgram(arguments(in, {{15, "0"}, {2, "22"}, {19, "1"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> table = lines(readFile(in.out));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1],
            "0.00\t0.00\t1.00\t2.00\t0.00\t1.00\t0.00\t2.00\t1.00\t0\t1.00\t0.50\t0.00\t0.00\t0.07\t1.50\t2.0000\t"
            "0.0\t0.0\t0\t0.0\t0.00\t0.0\t0.00\t");
}

TEST(Run, LeafCurvesModeWritesTheSameTableToBothPlaces) {
  Inputs in = makeInputs("curves");
  ProgramRun r = runProgram(arguments(in, {{28, "1"}, {29, in.curves}, {19, "1"}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string table = readFile(in.curves);
  // The header and 50 light levels.
  EXPECT_EQ(lines(table).size(), 51u);
  EXPECT_EQ(lines(table)[0], "PPFD\tA_100CO2\tA_370CO2\tA_550CO2");
  // The whole table must appear unchanged in standard output, although the silence switch is on.
  EXPECT_NE(r.out.find(table), std::string::npos);
  EXPECT_FALSE(fileExists(in.out));  // no facet table in curves mode
}

namespace {

// Splits a table row at its tabs. The tab that ends a row adds no empty cell, so a row of one hour
// gives 17 + 7 = 24 cells.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream s(row);
  while (std::getline(s, cell, '\t')) out.push_back(cell);
  return out;
}

}  // namespace

TEST(Run, LeafModelSwitchesShowInTheTable) {
  Inputs in = makeInputs("switches");
  // The switches of positions 25 to 27 and what the leaf must show. In these cases Tleaf stays at
  // the parameter file's 25 while balance is 0, and gs stays at 500 only while both balance and
  // stomata are 0.
  struct Case { const char* balance; const char* thermal; const char* stomata; bool tleafIsTair, gsIs500; };
  const Case cases[] = {
      {"0", "0", "0", true, true},  {"0", "1", "0", true, true},   {"0", "0", "1", true, false},
      {"0", "1", "1", true, false}, {"1", "0", "0", false, false}, {"1", "2", "2", false, false},
  };
  // A of the case with all switches off. That case must stay ahead of "010" in the list, which is
  // compared with it.
  std::string plainA;
  for (const Case& c : cases) {
    ProgramRun r = runProgram(
        arguments(in, {{15, "0"}, {2, "12"}, {19, "1"}, {25, c.balance}, {26, c.thermal}, {27, c.stomata}}));
    // All cases write to the same output file, so a failed run must stop the test here, before a
    // table left by the case before is read as its own.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> table = lines(readFile(in.out));
    ASSERT_EQ(table.size(), 3u);
    // The leaf (leaf number 2) at hour 12: PPFD Isat RbcLim Tleaf gs Ci A.
    const std::vector<std::string> leaf = cells(table[2]);
    ASSERT_EQ(leaf.size(), 24u);
    const std::string label = std::string(c.balance) + c.thermal + c.stomata;
    // Cells 0 to 16 describe the facet and 17 is PPFD, so Tleaf is 20, gs 21, Ci 22 and A 23.
    // Comparing with the flag checks both ways: the value must be there when expected and must
    // differ when not.
    EXPECT_EQ(leaf[20] == "25.0", c.tleafIsTair) << label << " Tleaf " << leaf[20];
    EXPECT_EQ(leaf[21] == "500.00", c.gsIs500) << label << " gs " << leaf[21];
    EXPECT_EQ(leaf[22] == "280.0", c.gsIs500) << label << " Ci " << leaf[22];  // 0.7 x Ca
    if (label == "000") plainA = leaf[23];
    if (label == "010") {
      EXPECT_NE(leaf[23], plainA) << "the thermal adjustment changes A";
    }
    // The facet of leaf number 0 keeps zeros whatever the switches.
    const std::vector<std::string> stem = cells(table[1]);
    // Starts after the 17 facet cells and PPFD, since the stem may well absorb light; the six
    // leaf-model results after it must be zero.
    EXPECT_EQ(std::vector<std::string>(stem.begin() + 18, stem.end()),
              (std::vector<std::string>{"0.0", "0", "0.0", "0.00", "0.0", "0.00"}));
  }
}

TEST(Run, LeafCurvesRiseWithLightAndIgnoreCO2) {
  Inputs in = makeInputs("curves_shape");
  ProgramRun r = runProgram(arguments(in, {{28, "1"}, {29, in.curves}}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> table = lines(readFile(in.curves));
  ASSERT_EQ(table.size(), 51u);
  // Below any assimilation expected here, so that the first light level passes even with a
  // negative value.
  double previous = -1e9;
  for (size_t j = 1; j < table.size(); ++j) {
    const std::vector<std::string> v = cells(table[j]);
    ASSERT_EQ(v.size(), 4u);
    // The three CO2 columns are compared as printed text, so they must agree to the last digit.
    EXPECT_EQ(v[1], v[2]);
    EXPECT_EQ(v[2], v[3]);
    // Equal neighbours are allowed, as a curve that levels off at high light repeats its printed
    // value.
    EXPECT_GE(std::stod(v[1]), previous);
    previous = std::stod(v[1]);
  }
  EXPECT_EQ(cells(table[1])[0], "1");
  EXPECT_EQ(cells(table[50])[0], "2001");
}

TEST(Run, TheSmallExampleOnACoarseLatticeSaysWhyItsResultsAreNoise) {
  // nd 10 on the small example: most facets get no ray at all, a few get one
  // ray each and report absurd PPFD, temperatures and assimilation.
  const std::string ex = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";
  const std::string dir = freshFolder("coarse_small");
  const ProgramRun r = runProgram({"200", "12", "0", "40", "0", "40", "0", "59.5", "10", ex + "canopy.txt",
                                   dir + "table.txt", "0", "0", "2", "1", "6", "18", "1", "1", ex + "parameters.txt",
                                   "0", "0", "0", "none", "1", "1", "1", "0"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The note of the values that take no part comes first; then the warnings.
  std::vector<std::string> warnings = lines(r.err);
  ASSERT_FALSE(warnings.empty());
  // rfind with position 0 can match only at the start of the text, so this tests for a prefix.
  EXPECT_EQ(warnings[0].rfind("canopyps: note: these values take no part in this run", 0), 0u) << warnings[0];
  // With the note gone, what is left must be the three warnings, one line each, in the order
  // checked below.
  warnings.erase(warnings.begin());
  ASSERT_EQ(warnings.size(), 3u) << r.err;
  EXPECT_EQ(warnings[0].rfind("canopyps: warning: with nd 10 cm, 240 of 240 leaf facets (100 % of the leaf area) "
                              "expect fewer than 3 direct-light rays at hour 12",
                              0),
            0u)
      << warnings[0];
  EXPECT_NE(warnings[0].find("; nd 0.76 cm or less gives 90 % of the leaf area 3 rays or more"), std::string::npos);
  EXPECT_NE(warnings[1].find("facet-hours absorb more than 5 times the PPFD that reaches a leaf facing the sun"),
            std::string::npos)
      << warnings[1];
  // 240 facets at 13 hours make the 3120 evaluations.
  EXPECT_NE(warnings[2].find("the leaf model's input checks failed in 120 of 3120 evaluations (first: facet "),
            std::string::npos)
      << warnings[2];
}

// Help must work without the 28 positions and count as success. The names are searched with the
// blanks around them, which ties each number to its name and keeps a short name such as d from
// matching inside another word.
TEST(Run, HelpListsEveryPositionAndExitsWithZero) {
  for (const char* flag : {"--help", "-h"}) {
    const ProgramRun r = runProgram({flag});
    EXPECT_EQ(r.status, 0) << flag;
    EXPECT_EQ(r.err, "");
    for (const char* name : {" 1  d ", " 9  nd ", "14  modelType ", "28  useLeafCurves ", "29  curvesFile ",
                             "--budget FILE", "--progress", "docs/command-line.md"}) {
      EXPECT_NE(r.out.find(name), std::string::npos) << flag << ": " << name;
    }
  }
}

// Runs the same inputs in two folders, with and without --progress, and compares what they
// produce.
TEST(Run, ProgressGoesToStandardErrorOnlyAndLeavesTheTableAlone) {
  Inputs plain = makeInputs("progress_plain");
  Inputs shown = makeInputs("progress_shown");
  const ProgramRun a = runProgram(arguments(plain));
  std::vector<std::string> args = arguments(shown);
  args.push_back("--progress");
  const ProgramRun b = runProgram(args);
  ASSERT_EQ(b.status, 0) << b.err;
  // The two runs have different paths, so this also requires that standard output does not name
  // them.
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(readFile(plain.out), readFile(shown.out));
  EXPECT_EQ(countOf(b.err, " traced, "), 13u) << b.err;  // one line per hour, 6 to 18
  // The 13th hour counted from 6 is 18.
  EXPECT_NE(b.err.find("canopyps: hour 13 of 13 (18 h) traced, "), std::string::npos) << b.err;
}

// The cases share one failure file: each failing run must replace its text, and the good run at
// the end must remove it.
TEST(Run, AFailedRunWritesItsReasonToTheFailureFileAndTheNextRunRemovesIt) {
  Inputs in = makeInputs("failure_file");
  const std::string failure = in.dir + "run.failed";
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> changes;
    std::vector<std::string> options;
    int status;
  };
  const Case cases[] = {
      {"an input that cannot be read", {{20, in.dir + "missing.txt"}}, {}, 2},
      {"a command line refused before its options are read", {}, {"--threads", "many"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> a = arguments(in, c.changes);
    // --failure comes before the case's own options, so the run already has the file's name on its
    // command line ahead of the option it refuses.
    a.push_back("--failure");
    a.push_back(failure);
    a.insert(a.end(), c.options.begin(), c.options.end());
    const ProgramRun r = runProgram(a);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    const std::vector<std::string> errors = lines(r.err);
    ASSERT_FALSE(errors.empty()) << c.what;
    // The file holds the last error line without the "canopyps: " prefix but with its line end,
    // which lines() took off and which is added back here. A missing file would read as empty and
    // fail the comparison.
    EXPECT_EQ("canopyps: " + readFile(failure), errors.back() + "\n") << c.what;
  }
  // The loop's last case has left a failure file behind, which gives this run something to remove;
  // it has to come after the loop.
  std::vector<std::string> good = arguments(in);
  good.push_back("--failure");
  good.push_back(failure);
  const ProgramRun r = runProgram(good);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fileExists(failure)) << "a failure file left by an earlier run says nothing of this one";
}
