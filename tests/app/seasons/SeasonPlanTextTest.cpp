// Names that a line-based file or a terminal cannot hold as they are: a
// parameter file named with a line break is refused by --plan (the job
// list holds one run a line) before anything is written, and control
// characters in messages reach the terminal escaped.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunProgram.h"
#include "tests/app/runfiles/RunFileFixtures.h"
#include "tests/app/seasons/SeasonFixture.h"

TEST(SeasonPlanText, ALineBreakInAFileNameIsRefusedByThePlan) {
  const std::string dir = freshFolder("plan_line_break");
  writeTwoScenarioSeason(dir, "[170, 171]");
  const std::string odd = "we\nt.txt";
  writeFile(dir + odd, readFile(dir + "wet.txt"));
  std::string season = readFile(dir + "season.toml");
  season.replace(season.find("\"wet.txt\""), 9, "\"we\\nt.txt\"");
  writeFile(dir + "season.toml", season);
  const ProgramRun r = runProgram({"run", "--plan", dir + "plan", dir + "season.toml"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("we\\nt.txt' (of day 170, scenario wet) holds a line break, which the season's lists (one "
                       "run a line) cannot hold"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find(odd), std::string::npos) << "the line break is shown escaped";
  EXPECT_FALSE(fileExists(dir + "plan/jobs.txt"));
  EXPECT_FALSE(fileExists(dir + "plan/slurm.sh"));
  EXPECT_FALSE(fileExists(dir + "plan/runs.csv"));
}

TEST(SeasonPlanText, ControlCharactersInAMessageAreEscaped) {
  // ESC and BEL in a file name that the run cannot open.
  const std::string dir = runfiletest::folderWith(
      "escape_in_message", runfiletest::edited(runfiletest::kBase, "canopy.txt", "can\\u001b[31mopy\\u0007.txt"));
  const ProgramRun r = runProgram({"run", dir + "run.toml"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("can\\x1b[31mopy\\x07.txt"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x07'), std::string::npos);
}
