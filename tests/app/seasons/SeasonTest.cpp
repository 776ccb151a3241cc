// Seasons: a run file of many days (and scenarios) runs as one process per
// run on this machine, or is written as a job list that GNU parallel or a
// Slurm job array runs; either way the season table that collects the
// daily totals is the same, and a run whose output is missing or whose log
// ends in an error is named, never left out in silence.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/runfiles/RunFileCommand.h"
#include "tests/app/RunProgram.h"
#include "tests/app/ServiceSkip.h"

namespace {

const std::string kSmall = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";

// The small example from 10 to 14 h on `days`, its outputs in season.folder
// "here"; `more` adds keys at the end.
std::string seasonFile(const std::string& days, const std::string& more = "") {
  return "days = " + days +
         "\n[hours]\nstart = 10\nend = 14\n"
         "[box]\nmin_x_cm = 0\nmax_x_cm = 40\nmin_y_cm = 0\nmax_y_cm = 40\nmin_z_cm = 0\nmax_z_cm = 59.5\n"
         "[tracing]\nnd_cm = 0.5\n"
         "[canopy]\nfile = \"" +
         kSmall +
         "canopy.txt\"\nlayout = 2\n"
         "[leaf]\nparameter_file = \"" +
         kSmall +
         "parameters.txt\"\nenergy_balance = true\nthermal = true\n"
         "stomata = true\n"
         "[season]\nfolder = \"here\"\nlong = true\n" +
         more;
}

int shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool haveParallel() { return shell("command -v parallel > /dev/null 2>&1") == 0; }

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const char* const kIds[] = {"parameters_day170", "parameters_day171", "parameters_day172"};

// The three-day season run here; returns its folder.
std::string seasonHere(const std::string& name) {
  const std::string dir = freshFolder(name);
  writeFile(dir + "season.toml", seasonFile("{from = 170, to = 172}"));
  const ProgramRun run = runProgram({"run", dir + "season.toml"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "season table " + dir + "here/season.csv: 3 runs, 3 ok\n");
  return dir;
}

}  // namespace

TEST(Season, RunsEveryDayHereIntoOneSeasonTable) {
  const std::string dir = seasonHere("season_here");
  const std::vector<std::string> table = linesOf(readFile(dir + "here/season.csv"));
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[0], "day,scenario,status,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,"
                      "E_mol_m2_d,LUE_mol_mol,WUE_mmol_mol,leaf_area_index");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(table[k + 1].rfind(std::to_string(170 + k) + ",parameters,ok,10,14,trapezoid,", 0), 0u) << table[k + 1];
    for (const char* suffix : {".txt", ".txt.run", ".totals.csv", ".totals.daily.csv", ".long.csv", ".log"}) {
      EXPECT_TRUE(fileExists(dir + "here/" + kIds[k] + suffix)) << kIds[k] << suffix;
    }
  }
  // Each day's figures are its daily totals file's.
  const std::vector<std::string> day171 = linesOf(readFile(dir + "here/parameters_day171.totals.daily.csv"));
  ASSERT_EQ(day171.size(), 2u);
  // and its leaf area index its run record's.
  const std::string record = readFile(dir + "here/parameters_day171.txt.run");
  const std::size_t at = record.find("\nleaf_area_index\t");
  ASSERT_NE(at, std::string::npos);
  const std::size_t from = at + 17;
  EXPECT_EQ(table[2], "171,parameters,ok," + day171[1].substr(4) + "," + record.substr(from, record.find('\n', from) - from));

  const ProgramRun printed = runProgram({"run", "--print-positional", dir + "season.toml"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::vector<std::string> commands = linesOf(printed.out);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_NE(commands[1].find(" 171 10 0 40 0 40 0 59.5 0.5 "), std::string::npos) << commands[1];
}

TEST(Season, GnuParallelOnTheJobListGivesTheSameSeasonTable) {
  const std::string here = seasonHere("season_compare");
  const std::string dir = freshFolder("season_parallel");
  writeFile(dir + "season.toml", seasonFile("{from = 170, to = 172}"));
  const ProgramRun plan = runProgram({"run", "--plan", dir + "plan", dir + "season.toml"});
  ASSERT_EQ(plan.status, 0) << plan.err;
  EXPECT_NE(plan.out.find("3 runs planned in " + dir + "plan/"), std::string::npos) << plan.out;
  const std::vector<std::string> jobs = linesOf(readFile(dir + "plan/jobs.txt"));
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_EQ(jobs[0].rfind(shellWord(CANOPYPS_BIN) + " 170 ", 0), 0u) << jobs[0];
  EXPECT_FALSE(fileExists(dir + "here")) << "a plan runs nothing";
  if (!haveParallel()) {
    CANOPYPS_SKIP_WITHOUT_SERVICE("GNU parallel is not installed (apt-get install parallel): job list not run");
  }

  // parallel keeps its own files under $HOME: the test's folder.
  ASSERT_EQ(shell("cd / && HOME=" + shellQuoted(dir) + " parallel --will-cite --jobs 3 < " +
                  shellQuoted(dir + "plan/jobs.txt")),
            0);
  const ProgramRun collect = runProgram({"collect", dir + "plan"});
  EXPECT_EQ(collect.status, 0) << collect.err;
  EXPECT_EQ(readFile(dir + "plan/season.csv"), readFile(here + "here/season.csv"));
  for (const char* id : kIds) {
    EXPECT_EQ(readFile(dir + "plan/" + id + ".txt"), readFile(here + "here/" + id + ".txt")) << id;
  }

  // A day whose output went missing is named, and keeps its row.
  std::remove((dir + "plan/parameters_day171.totals.daily.csv").c_str());
  const ProgramRun again = runProgram({"collect", dir + "plan"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "canopyps: run parameters_day171 (day 171, scenario parameters): missing: no file '" + dir +
                           "plan/parameters_day171.totals.daily.csv' (its log shows no error: the run was stopped, "
                           "or its output removed)\n");
  EXPECT_EQ(linesOf(readFile(dir + "plan/season.csv"))[2], "171,parameters,missing,NA,NA,NA,NA,NA,NA,NA,NA,NA");
}

TEST(Season, TheSlurmScriptRunsTheLineOfItsTask) {
  const std::string here = seasonHere("season_slurm_compare");
  const std::string dir = freshFolder("season_slurm");
  writeFile(dir + "season.toml", seasonFile("[170, 171, 172]"));
  ASSERT_EQ(runProgram({"run", "--plan", dir + "plan", dir + "season.toml"}).status, 0);
  const std::string script = readFile(dir + "plan/slurm.sh");
  EXPECT_NE(script.find("#SBATCH --array=1-3\n"), std::string::npos) << script;
  for (int task = 1; task <= 3; ++task) {
    EXPECT_EQ(
        shell("cd / && SLURM_ARRAY_TASK_ID=" + std::to_string(task) + " bash " + shellQuoted(dir + "plan/slurm.sh")), 0)
        << task;
  }
  EXPECT_EQ(shell("SLURM_ARRAY_TASK_ID=4 bash " + shellQuoted(dir + "plan/slurm.sh") + " 2> /dev/null"), 1);
  ASSERT_EQ(runProgram({"collect", dir + "plan"}).status, 0);
  EXPECT_EQ(readFile(dir + "plan/season.csv"), readFile(here + "here/season.csv"));
}

// A season's hours are its run file's: refused when it is read, before a
// single run starts or its folder is made.
TEST(Season, HoursOutsideTheDayOrBackwardAreRefusedBeforeAnyRun) {
  struct Case {
    const char* hours;
    const char* message;  // after the file's name
  };
  const Case cases[] = {
      {"[hours]\nstart = 10\nend = 25\n", ":4: key 'hours.end' is 25; it takes a clock hour of the day, from 0 to 24"},
      {"[hours]\nstart = 14\nend = 10\n",
       ":4: key 'hours.end' is 10, before hours.start 14: the run would simulate no hour"},
      {"[hours]\nstart = 10\nend = 14\ninterval = -1\n", ":5: key 'hours.interval' is -1; the step must be above 0"},
  };
  for (const Case& c : cases) {
    const std::string dir = freshFolder("season_hours");
    std::string text = seasonFile("[170, 171]");
    const std::string hours = "[hours]\nstart = 10\nend = 14\n";
    text.replace(text.find(hours), hours.size(), c.hours);
    writeFile(dir + "season.toml", text);
    const ProgramRun run = runProgram({"run", dir + "season.toml"});
    EXPECT_EQ(run.status, 1) << c.hours;
    EXPECT_EQ(run.err, "canopyps: " + dir + "season.toml" + c.message + "\n");
    EXPECT_FALSE(fileExists(dir + "here")) << "no run started";
  }
}

TEST(Season, AFailedRunIsNamedWithItsErrorAndTheOthersStillCount) {
  // Every parameter file with every weather file: the short weather file
  // has no day 171, so that one run fails.
  const std::string dir = freshFolder("season_failed");
  std::string full, shortened;
  for (int day : {170, 171}) {
    for (int hour = 10; hour <= 14; ++hour) {
      const std::string line = "1 " + std::to_string(day) + " " + std::to_string(hour) + " 28 50 1500 300\n";
      full += line;
      if (day == 170) shortened += line;
    }
  }
  writeFile(dir + "full.txt", full);
  writeFile(dir + "short.txt", shortened);
  writeFile(dir + "season.toml", seasonFile("[170, 171]", "[climate]\nweather_file = [\"full.txt\", \"short.txt\"]\n"));
  const ProgramRun run = runProgram({"run", dir + "season.toml"});
  EXPECT_EQ(run.status, 2);
  const std::string failed =
      "canopyps: run parameters+short_day171 (day 171, scenario parameters+short): failed: "
      "its log '" +
      dir + "here/parameters+short_day171.log' ends in: canopyps: ";
  EXPECT_EQ(run.err.rfind(failed, 0), 0u) << run.err;
  EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
  const std::vector<std::string> table = linesOf(readFile(dir + "here/season.csv"));
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[1].rfind("170,parameters+full,ok,", 0), 0u);
  EXPECT_EQ(table[2].rfind("171,parameters+full,ok,", 0), 0u);
  EXPECT_EQ(table[3].rfind("170,parameters+short,ok,", 0), 0u);
  EXPECT_EQ(table[4], "171,parameters+short,failed,NA,NA,NA,NA,NA,NA,NA,NA,NA");
  EXPECT_EQ(runProgram({"collect", dir + "here"}).status, 2);
  EXPECT_EQ(runProgram({"collect", dir}).status, 2) << "a folder without the list of runs is no season";
}
