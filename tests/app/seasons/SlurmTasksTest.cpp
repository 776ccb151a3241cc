// What collect reads of Slurm without a cluster: the tasks' output files
// in a season's folder, each naming its run on its first line; of a run
// that several tasks ran, the latest counts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/seasons/SlurmTasks.h"
#include "tests/app/RunProgram.h"

namespace {

std::string echo(const std::string& task, const std::string& folder, const std::string& id) {
  return "canopyps: Slurm task " + task + " runs: /bin/canopyps 170 12 ... > " + shellQuoted(folder + id + ".log") +
         " 2>&1\n";
}

}  // namespace

TEST(SlurmTasks, TheLatestTaskOfEachRunAndWhatSlurmstepdSaidOfItsEnd) {
  const std::string dir = freshFolder("slurm_tasks");
  // No cluster to ask: where scontrol is installed, it finds no
  // configuration and says so at once.
  unsetenv("SLURM_CONF");
  const std::string cancelled = "slurmstepd-node1: error: *** JOB 44 ON node1 CANCELLED AT 2025-06-01T10:00:00 ***\n";
  const std::string timeLimit =
      "slurmstepd-node1: error: *** JOB 46 ON node1 CANCELLED AT 2025-06-01T11:00:00 DUE TO TIME LIMIT ***\n";
  writeFile(dir + "slurm-41_5.out", echo("41_5", dir, "wet+site 2_day174") + cancelled);
  writeFile(dir + "slurm-45_1.out", echo("45_1", dir, "wet+site 2_day174"));
  writeFile(dir + "slurm-41_6.out", echo("41_6", dir, "dry_day175") + "a line of the run\n" + timeLimit);
  writeFile(dir + "slurm-41_7.out", "no line of canopyps's script\n");
  writeFile(dir + "slurm-x_7.out", echo("41_7", dir, "dry_day176"));
  const std::map<std::string, SlurmTask> tasks = slurmTasks(dir);

  ASSERT_EQ(tasks.size(), 2u);
  const SlurmTask& again = tasks.at("wet+site 2_day174");
  EXPECT_EQ(again.job, 45);
  EXPECT_EQ(again.task, 1);
  EXPECT_EQ(again.description(), "Slurm task 45_1") << "the cancelled task before it says nothing of this one";
  EXPECT_FALSE(again.active());
  const SlurmTask& stopped = tasks.at("dry_day175");
  EXPECT_EQ(stopped.description(), "Slurm task 41_6; its output '" + dir + "slurm-41_6.out' ends in: " +
                                       timeLimit.substr(0, timeLimit.size() - 1));

  SlurmTask pending;
  pending.job = 50, pending.task = 3, pending.state = "PENDING", pending.reason = "Resources";
  EXPECT_TRUE(pending.active());
  EXPECT_EQ(pending.description(), "Slurm task 50_3: PENDING (Resources)");
}
