// The one output rule in canopyps: no output replaces the run file, an
// input or another output, and an output that names standard output (a
// link to /proc/self/fd/1, /dev/stdout) is written into whatever standard
// output is, a log appended to among them, never renamed over it, and gets
// no run record beside it.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/runfiles/RunFileFixtures.h"

using runfiletest::edited;
using runfiletest::folderWith;
using runfiletest::kBase;

namespace {

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(OutputRuleProgram, AnOutputThatIsTheRunFileIsRefusedAndTheRunFileKept) {
  const struct {
    const char* what;
    std::string runFile;
    std::string message;
  } cases[] = {
      {"table", edited(kBase, "table = \"out.txt\"", "table = \"run.toml\""), "the result file (position 11) '"},
      {"table by another spelling", edited(kBase, "table = \"out.txt\"", "table = \"./run.toml\""),
       "is the run file"},
      {"totals", std::string(kBase) + "totals = \"run.toml\"\n", "the totals file (--totals) '"},
      {"curves", edited(kBase, "table = \"out.txt\"", "curves = \"run.toml\""), "the curves file (position 29) '"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = folderWith("output_rule", c.runFile);
    const std::vector<std::string> before = namesIn(dir);
    const ProgramRun r = runProgram({"run", dir + "run.toml"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is the run file: an output must not replace an input"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(dir + "run.toml"), c.runFile);
    EXPECT_EQ(namesIn(dir), before);
  }
}

TEST(OutputRuleProgram, ATableNamingStandardOutputIsWrittenIntoTheLogItAppendsTo) {
  // The two names of standard output: /dev/stdout itself, and a link to
  // /proc/self/fd/1 that looks like a file of the folder.
  for (const std::string table : {"/dev/stdout", "so.txt"}) {
    SCOPED_TRACE(table);
    const std::string dir = folderWith("output_stdout", edited(kBase, "out.txt", table));
    if (table == "so.txt") {
      ASSERT_EQ(symlink("/proc/self/fd/1", (dir + "so.txt").c_str()), 0);
    }
    writeFile(dir + "log.txt", "earlier lines\n");
    struct stat logBefore;
    ASSERT_EQ(stat((dir + "log.txt").c_str(), &logBefore), 0);
    const std::vector<std::string> dev = namesIn("/dev");
    const std::vector<std::string> before = namesIn(dir);
    const ProgramRun r = runProgramIn("exec >>" + shellQuoted(dir + "log.txt") + ";", {"run", dir + "run.toml"});
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat logAfter;
    ASSERT_EQ(stat((dir + "log.txt").c_str(), &logAfter), 0);
    EXPECT_EQ(logAfter.st_ino, logBefore.st_ino);  // written into, not replaced
    const std::string log = readFile(dir + "log.txt");
    EXPECT_EQ(log.rfind("earlier lines\n", 0), 0u) << log;
    EXPECT_NE(log.find("triangles"), std::string::npos) << log;  // the console lines and the table
    EXPECT_EQ(namesIn(dir), before);  // no run record beside the link, no temporary file
    EXPECT_EQ(namesIn("/dev"), dev);  // no /dev/stdout.run
  }
}

TEST(OutputRuleProgram, ATableThatIsALinkIntoNoFolderIsRefusedBeforeTheTracing) {
  const std::string dir = folderWith("output_dangling", edited(kBase, "out.txt", "dangling.txt"));
  ASSERT_EQ(symlink((dir + "no/such/table.txt").c_str(), (dir + "dangling.txt").c_str()), 0);
  const ProgramRun r = runProgram({"run", dir + "run.toml"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("cannot open result file '" + dir + "dangling.txt' for writing: No such file or directory "
                       "(the link points to '" + dir + "no/such/table.txt')"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("finish!"), std::string::npos) << r.out;  // refused before a lattice was traced
}
