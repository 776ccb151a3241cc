// Resuming a season: a season started again runs only its runs that are
// not finished (missing, failed, or stale: of other inputs or settings
// than the season now plans), whether it was interrupted here by a signal
// or its job list was run only in part; --plan --only writes a job list of
// only those; and the season ends with the table of a season never
// interrupted.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/ServiceSkip.h"
#include "tests/app/seasons/SeasonFixture.h"

extern char** environ;

namespace {

const char* const kDays = "{from = 170, to = 172}";
// One run at a time: a signal after the second has ended finds the season
// going, three or more runs of a tenth of a second each still to come.
const char* const kOneAtATime = "jobs = 1\n";

// How many runs of the folder have written their daily totals.
int finishedRuns(const std::string& folder) {
  int count = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  const std::string suffix = ".totals.daily.csv";
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    count += name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
  closedir(dir);
  return count;
}

// Starts `canopyps run FILE` in the background, its output to LOG.out and
// LOG.err.
pid_t startSeason(const std::string& file, const std::string& log) {
  std::vector<std::string> args = {CANOPYPS_BIN, "run", file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (log + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (log + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, CANOPYPS_BIN, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The season of the run file, run to its end here; its table.
std::string seasonTable(const std::string& dir) {
  const ProgramRun run = runProgram({"run", dir + "season.toml"});
  EXPECT_EQ(run.status, 0) << run.err;
  return readFile(dir + "here/season.csv");
}

std::string resumedLine(const std::string& dir, int finished, int runs) {
  return "season " + dir + "here/: " + std::to_string(finished) + " of " + std::to_string(runs) +
         " runs finished already, running " + std::to_string(runs - finished) + " (--fresh runs them all again)\n";
}

}  // namespace

TEST(SeasonResume, ASeasonStoppedByASignalGoesOnWithTheRunsNotFinished) {
  const std::string reference = freshFolder("resume_reference");
  writeTwoScenarioSeason(reference, kDays);
  const std::string uninterrupted = seasonTable(reference);

  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    const std::string dir = freshFolder(std::string("resume_") + (signal == SIGINT ? "int" : "term"));
    writeTwoScenarioSeason(dir, kDays, "[hours]\nstart = 12\nend = 13\n", kOneAtATime);
    const pid_t season = startSeason(dir + "season.toml", dir + "first");
    // Stop it once two of its six runs have ended (one at a time).
    for (int k = 0; k < 6000 && finishedRuns(dir + "here") < 2; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(season, signal);
    int status = 0;
    ASSERT_EQ(waitpid(season, &status, 0), season);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the season ended before the signal";
    EXPECT_EQ(readFile(dir + "first.err"), "canopyps: season stopped by a signal: canopyps run " + dir +
                                               "season.toml goes on with the runs not finished\n");
    const int finished = finishedRuns(dir + "here");
    ASSERT_GE(finished, 2);
    ASSERT_LT(finished, 6);

    const ProgramRun resumed = runProgram({"run", dir + "season.toml"});
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(resumed.err, "");
    EXPECT_EQ(resumed.out, resumedLine(dir, finished, 6) + "season table " + dir + "here/season.csv: 6 runs, 6 ok\n");
    EXPECT_EQ(readFile(dir + "here/season.csv"), uninterrupted);
  }
}

TEST(SeasonResume, AChangedInputRerunsTheRunsThatReadItAndFreshRunsAll) {
  const std::string dir = freshFolder("resume_changed");
  writeTwoScenarioSeason(dir, kDays);
  const std::string before = seasonTable(dir);
  const ProgramRun nothing = runProgram({"run", dir + "season.toml"});
  EXPECT_EQ(nothing.status, 0);
  EXPECT_EQ(nothing.out, "season " + dir + "here/: all 6 runs finished already (--fresh runs them all again)\n" +
                             "season table " + dir + "here/season.csv: 6 runs, 6 ok\n");

  // The dry scenario's parameters change: its three runs, and only they,
  // run again, with the new air.
  writeFile(dir + "dry.txt", readFile(dir + "dry.txt") + "Ca 550\n");
  const ProgramRun changed = runProgram({"run", dir + "season.toml"});
  EXPECT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(linesOf(changed.out).at(0) + "\n", resumedLine(dir, 3, 6));
  const std::vector<std::string> old = linesOf(before), now = linesOf(readFile(dir + "here/season.csv"));
  ASSERT_EQ(now.size(), 7u);
  for (int row = 1; row <= 6; ++row) {
    const bool dry = now[row].find(",dry,") != std::string::npos;
    EXPECT_EQ(now[row] != old[row], dry) << now[row];
  }
  // A season setting changed (the long table asked for) makes every run
  // stale; --fresh runs them all whatever they are.
  writeFile(dir + "season.toml", readFile(dir + "season.toml") + "long = true\n");
  const std::string all = "season table " + dir + "here/season.csv: 6 runs, 6 ok\n";
  EXPECT_EQ(runProgram({"run", dir + "season.toml"}).out, all);
  EXPECT_TRUE(fileExists(dir + "here/wet_day170.long.csv"));
  writeFile(dir + "here/wet_day170.log", "left by hand");
  EXPECT_EQ(runProgram({"run", "--fresh", dir + "season.toml"}).out, all);
  EXPECT_NE(readFile(dir + "here/wet_day170.log"), "left by hand");
}

TEST(SeasonResume, GnuParallelOnTheJobListOfWhatIsLeftFinishesTheSeason) {
  const std::string here = freshFolder("resume_parallel_here");
  writeTwoScenarioSeason(here, kDays);
  const std::string reference = seasonTable(here);

  const std::string dir = freshFolder("resume_parallel");
  writeTwoScenarioSeason(dir, kDays);
  const std::string plan = dir + "plan/";
  ASSERT_EQ(runProgram({"run", "--plan", plan, dir + "season.toml"}).status, 0);
  if (shell("command -v parallel > /dev/null 2>&1") != 0) {
    CANOPYPS_SKIP_WITHOUT_SERVICE("GNU parallel is not installed (apt-get install parallel): job list not run");
  }
  // Only the first two lines ran: collect names the four others and the
  // command that runs only them.
  ASSERT_EQ(shell(withParallelHome(dir, "head -n 2 " + shellQuoted(plan + "jobs.txt") + " | parallel --jobs 2")), 0);
  const ProgramRun part = runProgram({"collect", plan});
  EXPECT_EQ(part.status, 2);
  EXPECT_EQ(linesOf(part.err).size(), 4u) << part.err;
  const std::string advice = "to run only the 4 runs not finished again:\n"
                             "  GNU parallel:  sed -n '3,6p' " + plan + "jobs.txt | parallel\n"
                             "  Slurm:         sbatch --array=3-6 " + plan + "slurm.sh\n"
                             "then the season table:  canopyps collect " + plan + "\n";
  EXPECT_EQ(part.out, "season table " + plan + "season.csv: 6 runs, 2 ok, 4 missing or failed\n" + advice);
  ASSERT_EQ(shell(withParallelHome(dir, "sed -n '3,6p' " + plan + "jobs.txt | parallel")), 0);
  EXPECT_EQ(runProgram({"collect", plan}).status, 0);
  EXPECT_EQ(readFile(plan + "season.csv"), reference);

  // An input changes: the job list of what is left holds the wet runs.
  writeFile(dir + "wet.txt", readFile(dir + "wet.txt") + "Ca 550\n");
  const ProgramRun stale = runProgram({"collect", plan});
  EXPECT_EQ(stale.status, 0) << "collect judges by the plan, which the edit has not changed";
  const ProgramRun left = runProgram({"run", "--plan", plan, "--only", "missing,failed,stale", dir + "season.toml"});
  ASSERT_EQ(left.status, 0) << left.err;
  EXPECT_EQ(linesOf(left.out).at(0), "3 runs planned in " + plan + " (3 of 6 finished already):");
  const std::vector<std::string> jobs = linesOf(readFile(plan + "jobs.txt"));
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_NE(jobs[0].find("wet_day170.log"), std::string::npos) << jobs[0];
  EXPECT_NE(readFile(plan + "slurm.sh").find("#SBATCH --array=1-3\n"), std::string::npos);
  const ProgramRun before = runProgram({"collect", plan});
  EXPECT_EQ(before.status, 2);
  EXPECT_NE(before.err.find("canopyps: run wet_day171 (day 171, scenario wet): stale: its run record '" + plan +
                            "wet_day171.txt.run' is of other inputs or settings than the season now plans"),
            std::string::npos)
      << before.err;
  EXPECT_NE(before.out.find("6 runs, 3 ok, 3 missing, failed or stale\n"), std::string::npos) << before.out;
  ASSERT_EQ(shell(withParallelHome(dir, "parallel < " + plan + "jobs.txt")), 0);
  EXPECT_EQ(runProgram({"collect", plan}).status, 0);
  const ProgramRun none = runProgram({"run", "--plan", plan, "--only", "missing,failed,stale", dir + "season.toml"});
  EXPECT_EQ(none.out, "no run to plan in " + plan + ": all 6 runs are finished\nthe season table:  canopyps collect " +
                          plan + "\n");
}

TEST(SeasonResume, OutputsThatAreNotTheRunsOwnAreStale) {
  const std::string dir = freshFolder("resume_stale");
  writeTwoScenarioSeason(dir, "[170]");
  seasonTable(dir);
  const std::string here = dir + "here/";
  struct Case {
    const char* what;
    std::string file;       // changed or removed
    const char* text;       // its new text; nullptr: removed
    std::string reason;     // collect's, after "stale: "
  };
  const Case cases[] = {
      {"a table edited by hand", here + "wet_day170.txt", "facet\n",
       "its table '" + here + "wet_day170.txt' is not the one its run record describes"},
      {"a record removed", here + "wet_day170.txt.run", nullptr,
       "no run record '" + here + "wet_day170.txt.run' says which run wrote its outputs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kept = readFile(c.file);
    if (c.text) writeFile(c.file, c.text); else std::remove(c.file.c_str());
    const ProgramRun collect = runProgram({"collect", here});
    EXPECT_EQ(collect.status, 2);
    EXPECT_EQ(collect.err, "canopyps: run wet_day170 (day 170, scenario wet): stale: " + c.reason + "\n");
    EXPECT_EQ(linesOf(readFile(here + "season.csv")).at(1), "170,wet,stale,NA,NA,NA,NA,NA,NA,NA,NA,NA");
    writeFile(c.file, kept);
  }
  // A list of runs as earlier versions wrote it, without their identity,
  // still collects.
  std::string list = readFile(here + "runs.csv");
  std::string old;
  for (const std::string& line : linesOf(list)) old += line.substr(0, line.rfind(',')) + "\n";
  writeFile(here + "runs.csv", old);
  EXPECT_EQ(runProgram({"collect", here}).status, 0);
}

TEST(SeasonResume, RefusesChoicesThatCannotBeMet) {
  const std::string dir = freshFolder("resume_refused");
  writeTwoScenarioSeason(dir, "[170]");
  const std::string file = dir + "season.toml";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"run", "--only", "done", file}, "option --only takes missing, failed and stale, separated by commas, not 'done'"},
      {{"run", "--only", ",", file}, "option --only needs missing, failed or stale after it"},
      {{"run", "--only"}, "option --only needs missing, failed or stale after it (separated by commas)"},
      {{"run", "--fresh", "--only", "failed", file}, "run: --fresh (every run) and --only (some of them) exclude each other"},
      {{"run", "--print-positional", "--fresh", file},
       "run: --print-positional prints every run; --fresh and --only choose the runs a season runs"},
      {{"collect", "--fresh", dir}, "collect: unknown option '--fresh' (canopyps collect --help)"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(c.first);
    EXPECT_EQ(run.status, 1) << c.second;
    EXPECT_EQ(run.err, "canopyps: " + c.second + "\n");
  }
  EXPECT_FALSE(fileExists(dir + "here")) << "a refused command runs nothing";
}

namespace {

// The processes `parent` has started and not yet waited for.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  std::istringstream listed(readFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                                     "/children"));
  for (pid_t pid = 0; listed >> pid;) children.push_back(pid);
  return children;
}

// Whether the process is gone or only its exit is left to collect.
bool ended(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return stat.empty() || close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
}

}  // namespace

TEST(SeasonResume, ARunEndsWithItsSeasonKilledOutright) {
  // Slow runs, one at a time: a run is going when the season is killed.
  const std::string dir = freshFolder("resume_kill");
  writeTwoScenarioSeason(dir, kDays, "[hours]\nstart = 6\nend = 18\n", kOneAtATime);
  const pid_t season = startSeason(dir + "season.toml", dir + "first");
  std::vector<pid_t> runs;
  for (int k = 0; k < 6000 && runs.empty(); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    runs = childrenOf(season);
  }
  ASSERT_FALSE(runs.empty()) << "no run started";
  kill(season, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(season, &status, 0), season);
  // SIGKILL passes nothing on: the run ends by the SIGTERM it asked for.
  bool gone = false;
  for (int k = 0; k < 6000 && !gone; ++k) {
    gone = ended(runs.front());
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "run " << runs.front() << " goes on without its season";
  if (!gone) kill(runs.front(), SIGKILL);
  // Stopped part way, it finished nothing (left alone it would have).
  EXPECT_EQ(finishedRuns(dir + "here"), 0);
}
