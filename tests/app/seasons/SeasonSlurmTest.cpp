// A season's job array on a real Slurm cluster of one node (SlurmCluster):
// the array gives the same season table as the season run here; a task
// that fails, or that is cancelled before it starts, is named by collect
// with what Slurm says of it; and the one command collect prints runs only
// those again and completes the season.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/ServiceSkip.h"
#include "tests/app/seasons/SeasonFixture.h"
#include "tests/app/seasons/SlurmCluster.h"

namespace {

// The job id in sbatch's "Submitted batch job 12" or --parsable's "12".
std::string jobOf(const std::string& sbatchOutput) {
  const std::size_t digits = sbatchOutput.find_first_of("0123456789");
  if (digits == std::string::npos) return std::string();
  return sbatchOutput.substr(digits, sbatchOutput.find_first_not_of("0123456789", digits) - digits);
}

// The command after "  Slurm:         " in collect's advice.
std::string slurmAdvice(const std::string& out) {
  for (const std::string& line : linesOf(out)) {
    const std::string mark = "  Slurm:         ";
    if (line.compare(0, mark.size(), mark) == 0) return line.substr(mark.size());
  }
  return std::string();
}

// Submits with `sbatch` words, waits for the job's end; its id.
std::string submitAndWait(const SlurmCluster& cluster, const std::string& sbatch) {
  std::string out;
  EXPECT_EQ(cluster.command(sbatch, out), 0) << sbatch;
  const std::string job = jobOf(out);
  EXPECT_FALSE(job.empty()) << out;
  EXPECT_TRUE(cluster.waitForJob(job, 300)) << "job " << job << " has not ended in 5 minutes";
  return job;
}

}  // namespace

TEST(SeasonOnSlurm, TheArrayGivesTheTableOfTheSeasonHereAndOnlyWhatFailedRunsAgain) {
  const std::string dir = freshFolder("season_on_slurm");
  // The season run here, 12 runs: 6 days of two scenarios.
  const std::string here = dir + "here/";
  ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
  writeTwoScenarioSeason(here, "{from = 170, to = 175}");
  const ProgramRun local = runProgram({"run", here + "season.toml"});
  ASSERT_EQ(local.status, 0) << local.err;
  EXPECT_EQ(local.out, "season table " + here + "here/season.csv: 12 runs, 12 ok\n");
  const std::string reference = readFile(here + "here/season.csv");
  EXPECT_EQ(reference.find(",NA"), std::string::npos) << "every day's totals are numbers";

  SlurmCluster cluster(dir + "cluster/", 4);
  if (!cluster.running()) CANOPYPS_SKIP_WITHOUT_SERVICE("no Slurm cluster could start: " + cluster.whyNot());
  RecordProperty("slurm_start_seconds", std::to_string(cluster.startSeconds()));
  std::printf("the Slurm cluster was up in %.2f s\n", cluster.startSeconds());

  const std::string season = dir + "slurm/";
  ASSERT_EQ(mkdir(season.c_str(), 0755), 0);
  writeTwoScenarioSeason(season, "{from = 170, to = 175}");
  const std::string plan = season + "plan/";
  ASSERT_EQ(runProgram({"run", "--plan", plan, season + "season.toml"}).status, 0);

  // Task 5 (wet, day 174) fails: a folder stands where its table goes.
  ASSERT_EQ(mkdir((plan + "wet_day174.txt").c_str(), 0755), 0);
  const std::string first = submitAndWait(cluster, "cd " + shellQuoted(plan) + " && sbatch --parsable slurm.sh");
  EXPECT_EQ(readFile(plan + "slurm-" + first + "_1.out").rfind("canopyps: Slurm task " + first + "_1 runs: ", 0), 0u);
  const ProgramRun failed = runProgram({"collect", plan});
  EXPECT_EQ(failed.status, 2);
  ASSERT_EQ(linesOf(failed.err).size(), 1u) << failed.err;
  EXPECT_EQ(failed.err.rfind("canopyps: run wet_day174 (day 174, scenario wet): failed: its log '" + plan +
                                 "wet_day174.log' ends in: canopyps: cannot open result file '" + plan +
                                 "wet_day174.txt'",
                             0),
            0u)
      << failed.err;
  EXPECT_NE(failed.err.find("(Slurm task " + first + "_5: FAILED (NonZeroExitCode), exit code 2:0)"),
            std::string::npos)
      << failed.err;
  EXPECT_NE(failed.out.find("season table " + plan + "season.csv: 12 runs, 11 ok, 1 missing or failed\n"),
            std::string::npos)
      << failed.out;
  const std::string again = slurmAdvice(failed.out);
  EXPECT_EQ(again, "sbatch --array=5 " + plan + "slurm.sh") << failed.out;

  // The one command collect printed runs only that task.
  ASSERT_EQ(rmdir((plan + "wet_day174.txt").c_str()), 0);
  const std::string second = submitAndWait(cluster, again);
  EXPECT_FALSE(fileExists(plan + "slurm-" + second + "_1.out")) << "only task 5 ran again";
  const ProgramRun complete = runProgram({"collect", plan});
  EXPECT_EQ(complete.status, 0) << complete.err;
  EXPECT_EQ(readFile(plan + "season.csv"), reference);

  // A task held, then cancelled before it started: Slurm's state names it.
  std::remove((plan + "dry_day172.totals.daily.csv").c_str());
  std::string out;
  ASSERT_EQ(cluster.command("sbatch --parsable --hold --array=9 " + shellQuoted(plan + "slurm.sh"), out), 0);
  const std::string held = jobOf(out);
  const ProgramRun pending = runProgram({"collect", plan});
  EXPECT_EQ(pending.status, 2);
  EXPECT_NE(pending.err.find("missing: no file '" + plan + "dry_day172.totals.daily.csv'"), std::string::npos);
  EXPECT_NE(pending.err.find("(Slurm task " + held + "_9: PENDING (JobHeldUser))"), std::string::npos) << pending.err;
  EXPECT_NE(pending.out.find("1 run still pending or running under Slurm: collect again when it has ended\n"),
            std::string::npos)
      << pending.out;
  EXPECT_EQ(slurmAdvice(pending.out), "") << "a task still pending is not submitted twice";
  ASSERT_EQ(cluster.command("scancel " + held, out), 0);
  ASSERT_TRUE(cluster.waitForJob(held, 60));
  const ProgramRun cancelled = runProgram({"collect", plan});
  EXPECT_EQ(cancelled.status, 2);
  EXPECT_NE(cancelled.err.find("(Slurm task " + held + "_9: CANCELLED"), std::string::npos) << cancelled.err;
  const std::string rest = slurmAdvice(cancelled.out);
  EXPECT_EQ(rest, "sbatch --array=9 " + plan + "slurm.sh") << cancelled.out;
  submitAndWait(cluster, rest);
  EXPECT_EQ(runProgram({"collect", plan}).status, 0);
  EXPECT_EQ(readFile(plan + "season.csv"), reference);
}
