// Faults that must not lose data: read errors, full disks, a signal while
// writing, outputs that name inputs, memory beyond the limit. Each row runs
// the program on the small inputs after a good run has left its outputs, and
// checks the exit status, the message, and that every earlier output is
// byte-identical afterwards and no temporary file is left.

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/run/RunChecks.h"
#include "app/settings/RunFailure.h"
#include "tests/app/RunProgram.h"
#include "tests/app/SmallRunInputs.h"

namespace {

// Day 172, hours 6 to 18, one line each.
std::string weather() {
  std::string text;
  for (int hour = 6; hour <= 18; ++hour) {
    text += "1 172 " + std::to_string(hour) + " 25 60 " + std::to_string(100 * (12 - std::abs(12 - hour)) + 50) +
            " 40\n";
  }
  return text;
}

struct Folder {
  std::string dir;
  std::vector<std::string> args;  // a whole day of the small inputs, with its budget
};

Folder prepare(const std::string& name) {
  Folder f;
  f.dir = freshFolder("fault_" + name);
  writeFile(f.dir + "parameters.txt", kParameters);
  writeFile(f.dir + "canopy.txt", kCanopy);
  writeFile(f.dir + "weather.txt", weather());
  f.args = {"172", "12", "-1", "3", "-1", "3", "0", "2", "0.5", f.dir + "canopy.txt", f.dir + "result.txt", "0.05",
            "0.1", "2", "1", "6", "18", "1", "1", f.dir + "parameters.txt", "0", "0", "0", f.dir + "weather.txt",
            "1", "1", "1", "0", "--budget", f.dir + "budget.txt"};
  return f;
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") files[name] = readFile(dir + name);
    }
    closedir(d);
  }
  return files;
}

std::string replaced(std::string text, const std::string& dir) {
  for (std::size_t p = text.find("{dir}"); p != std::string::npos; p = text.find("{dir}")) text.replace(p, 5, dir);
  return text;
}

std::string preloaded(const std::string& environment) {
  // An ASan build checks that its runtime comes first; the shim has none.
  return "LD_PRELOAD=" + shellQuoted(CANOPYPS_FAULT_SHIM) + " ASAN_OPTIONS=verify_asan_link_order=0 " + environment;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Fault {
  std::string name;
  std::string shell;                                // words before the program; {dir} is the folder
  std::vector<std::pair<int, std::string>> changes;  // positions (1-based) or options (30 on) replaced
  std::string stdoutTo;                             // standard output's file; empty: a file of the test
  int status;
  std::string err;         // a fragment of standard error
  bool needsPlainBuild;    // a memory limit cannot hold a sanitizer's shadow memory
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

const std::string kLong(256, 'x');
const std::string kSmallCanopy = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/canopy.txt";

std::vector<Fault> faults() {
  const std::string readFail = "CANOPYPS_FAIL_READ_AFTER=";
  return {
      {"CanopyReadError", preloaded("CANOPYPS_FAIL_READ_FILE=canopy.txt " + readFail + "60"), {}, "", 2,
       "canopy.txt:2: read error; the canopy model file could not be read to its end", false},
      {"ParameterReadError", preloaded("CANOPYPS_FAIL_READ_FILE=parameters.txt " + readFail + "100"), {}, "", 2,
       "parameters.txt:12: read error; the parameter file could not be read to its end", false},
      {"WeatherReadError", preloaded("CANOPYPS_FAIL_READ_FILE=weather.txt " + readFail + "100"), {{23, "1"}}, "", 2,
       "weather.txt: read error after line", false},
      {"BudgetOnAFullDevice", "", {{30, "/dev/full"}}, "", 2,
       "could not write budget file '/dev/full': No space left on device", false},
      // 2 kB a file (sh counts blocks of 512 bytes): the table fits, the
      // budget does not, and standard error keeps its lines.
      {"BudgetBeyondTheFileSizeLimit", "ulimit -f 4;", {}, "", 2, "could not write budget file '{dir}budget.txt'",
       false},
      {"OutputIsTheCanopy", "", {{11, "{dir}canopy.txt"}}, "", 1,
       "the result file (position 11) '{dir}canopy.txt' is the canopy model file (position 10): an output must not "
       "replace an input",
       false},
      {"OutputIsALinkToTheParameterFile", "ln -s parameters.txt {dir}link.txt;", {{11, "{dir}link.txt"}}, "", 1,
       "is the parameter file (position 20): an output must not replace an input", false},
      {"BudgetIsTheTable", "", {{30, "{dir}result.txt"}}, "", 1,
       "the budget file (--budget) '{dir}result.txt' is also the result file (position 11)", false},
      {"LongTableIsTheCanopy", "", {{31, "--long"}, {32, "{dir}canopy.txt"}}, "", 1,
       "the long table (--long) '{dir}canopy.txt' is the canopy model file (position 10)", false},
      {"DailyTotalsAreTheBudget", "", {{30, "{dir}t.daily.csv"}, {31, "--totals"}, {32, "{dir}t.csv"}}, "", 1,
       "the daily totals file (beside --totals) '{dir}t.daily.csv' is also the budget file (--budget)", false},
      // The long table fails after the table and the budget were written:
      // neither replaces the earlier one.
      {"LongTableOnAFullDevice", "", {{31, "--long"}, {32, "/dev/full"}}, "", 2,
       "could not write long table file '/dev/full': No space left on device", false},
      {"RecordIsTheWeatherFile", "", {{11, "{dir}weather"}, {24, "{dir}weather.run"}, {23, "1"}}, "", 1,
       "the run record '{dir}weather.run' is the weather data file (position 24)", false},
      {"FileNameTooLong", "", {{11, "{dir}" + kLong}}, "", 2,
       "cannot open result file '{dir}" + kLong + "' for writing: File name too long", false},
      {"StandardOutputOnAFullDevice", "", {{19, "0"}}, "/dev/full", 2, "could not write to standard output", false},
      {"CurvesOnAFullStandardOutput", "", {{28, "1"}, {29, "{dir}curves.txt"}}, "/dev/full", 2,
       "could not write the curves to standard output", false},
      // Stacks of 1 GB each (a thread's stack is the stack limit's size)
      // under 3 GB of address space: the third thread cannot start.
      {"ThreadsBeyondTheProcessLimit", "ulimit -s 1000000; ulimit -v 3000000;",
       {{30, "--random"}, {31, "stream"}, {32, "--threads"}, {33, "8"}}, "", 2,
       "could not start 8 tracing threads (", true},
      // The small example's 240 facets over 99 999 hours (0 to 24 h, a step
      // of 0.86 s): 1.4 GB of compact results.
      {"MemoryBeyondTheProcessLimit", "ulimit -v 300000;",
       {{3, "0"}, {4, "40"}, {5, "0"}, {6, "40"}, {8, "59.5"}, {10, kSmallCanopy}, {16, "0"}, {17, "24"},
        {18, "0.000240003"}},
       "", 2,
       "the run needs about 1.45 GB (240 facets x 99999 hours x 60 bytes of results, and the grid), more than the ",
       true},
  };
}

class FaultRow : public testing::TestWithParam<Fault> {};

TEST_P(FaultRow, FailsWithItsMessageAndLeavesEveryEarlierOutputAsItWas) {
  const Fault& f = GetParam();
  if (f.needsPlainBuild && kSanitized) GTEST_SKIP() << "a memory limit and a sanitizer's shadow memory";
  const Folder folder = prepare(f.name);
  const ProgramRun good = runProgram(folder.args);
  ASSERT_EQ(good.status, 0) << good.err;
  const std::map<std::string, std::string> before = snapshot(folder.dir);
  ASSERT_EQ(before.count("result.txt.run"), 1u);

  std::vector<std::string> args = folder.args;
  for (const auto& c : f.changes) {
    // Position 29 (the curves file) goes before the options.
    if (c.first == 29) args.insert(args.begin() + 28, "");
    // Positions past the budget add options.
    if (static_cast<std::size_t>(c.first) > args.size()) args.resize(static_cast<std::size_t>(c.first));
    args[static_cast<std::size_t>(c.first - 1)] = replaced(c.second, folder.dir);
  }
  if (f.changes.size() == 2 && f.changes[0].first == 28) args.resize(29);  // curves mode takes no --budget
  const ProgramRun run = runProgramIn(replaced(f.shell, folder.dir), args, f.stdoutTo);

  EXPECT_EQ(run.status, f.status) << run.err;
  EXPECT_NE(run.err.find(replaced(f.err, folder.dir)), std::string::npos) << run.err;
  std::map<std::string, std::string> after = snapshot(folder.dir);
  after.erase("link.txt");  // made by the row itself
  for (const auto& file : after) {
    EXPECT_EQ(file.first.find(".tmp."), std::string::npos) << file.first;
    EXPECT_EQ(file.first.find(".bak."), std::string::npos) << file.first;
  }
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultRow, testing::ValuesIn(faults()),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace

TEST(Faults, ASignalWhileWritingRemovesThePartialFileAndEndsByThatSignal) {
  for (const char* signal : {"TERM", "INT", "HUP"}) {
    const Folder folder = prepare(std::string("signal_") + signal);
    ASSERT_EQ(runProgram(folder.args).status, 0);
    const std::map<std::string, std::string> before = snapshot(folder.dir);

    // The shim pauses after the first write to a temporary file: the signal
    // comes while the partial file is there.
    std::string command = preloaded("CANOPYPS_SLOW_WRITE=1 ") + shellQuoted(CANOPYPS_BIN);
    for (const std::string& a : folder.args) command += " " + shellQuoted(a);
    const std::string script = command + " >/dev/null 2>&1 & pid=$!; n=0; "
                               "while [ -z \"$(find " + shellQuoted(folder.dir) +
                               " -name '*.tmp.*' -size +0)\" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done; "
                               "kill -" + signal + " $pid; wait $pid; echo $? > " +
                               shellQuoted(folder.dir + "status");
    ASSERT_EQ(std::system(("sh -c " + shellQuoted(script)).c_str()), 0);
    const std::map<int, std::string> numbers = {{143, "TERM"}, {130, "INT"}, {129, "HUP"}};
    const int status = std::atoi(readFile(folder.dir + "status").c_str());
    EXPECT_EQ(numbers.count(status) ? numbers.at(status) : "status " + std::to_string(status), signal);

    std::map<std::string, std::string> after = snapshot(folder.dir);
    after.erase("status");
    EXPECT_EQ(after, before) << signal;
  }
}

TEST(Faults, ALinkAsTheOutputIsReplacedThroughItsTargetOrNotAtAll) {
  const Folder folder = prepare("link_output");
  writeFile(folder.dir + "target.txt", "an earlier table\n");
  ASSERT_EQ(std::system(("ln -s target.txt " + shellQuoted(folder.dir + "result.txt")).c_str()), 0);

  // A failed run leaves the target as it was.
  std::vector<std::string> failing = folder.args;
  failing[29] = "/dev/full";
  EXPECT_EQ(runProgram(failing).status, 2);
  EXPECT_EQ(readFile(folder.dir + "target.txt"), "an earlier table\n");

  // A good one replaces the target, and the link stays a link.
  ASSERT_EQ(runProgram(folder.args).status, 0);
  EXPECT_EQ(readFile(folder.dir + "target.txt").rfind("x1\ty1\t", 0), 0u);
  char pointed[256] = {};
  ASSERT_GT(readlink((folder.dir + "result.txt").c_str(), pointed, sizeof pointed - 1), 0);
  EXPECT_EQ(std::string(pointed), "target.txt");
}

TEST(Faults, ACanopyTooLargeForAnyGridSaysToSplitIt) {
  // About eight cells a facet: ten million facets need more cells than the
  // run builds, whatever the box.
  RunSettings s;
  s.min_x = s.min_y = s.min_z = 0;
  s.max_x = s.max_y = s.max_z = 100;
  try {
    requireGridFits(s, 10 * 1000 * 1000);
    FAIL() << "no refusal";
  } catch (const RunFailure& f) {
    EXPECT_EQ(f.status(), kExitRefusedCommandLine);
    EXPECT_NE(std::string(f.what()).find("about eight per facet: split the canopy into parts of fewer than 8388608 "
                                         "facets"),
              std::string::npos)
        << f.what();
  }
}
