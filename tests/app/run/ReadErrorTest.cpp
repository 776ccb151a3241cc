// A read error (EIO, from the preloaded fault shim) part way through any
// file a command reads fails the command with a message naming the file,
// never a success with what was read before it: the run file, the data of
// a fit, the importer's optics and organ tables, and every file of a
// season's run that collect judges.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/runfiles/RunFileFixtures.h"
#include "tests/app/seasons/SeasonFixture.h"

namespace {

const char* const kLeafObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n";

// PROGRAM ARGS with the shim failing reads of FILE after AFTER bytes; the
// exit status and standard error.
ProgramRun withReadError(const std::string& program, const std::vector<std::string>& args, const std::string& file,
                         int after, const std::string& dir) {
  std::string command = "LD_PRELOAD=" + shellQuoted(CANOPYPS_FAULT_SHIM) +
                        " ASAN_OPTIONS=verify_asan_link_order=0 CANOPYPS_FAIL_READ_FILE=" + shellQuoted(file) +
                        " CANOPYPS_FAIL_READ_AFTER=" + std::to_string(after) + " " + shellQuoted(program);
  for (const std::string& a : args) command += " " + shellQuoted(a);
  command += " >" + shellQuoted(dir + "out.log") + " 2>" + shellQuoted(dir + "err.log") + " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.out = readFile(dir + "out.log");
  run.err = readFile(dir + "err.log");
  return run;
}

}  // namespace

TEST(ReadError, AFileCutShortByAReadErrorFailsTheCommand) {
  const std::string dir = runfiletest::folderWith("read_error", std::string(runfiletest::kBase) +
                                                                     "[leaf]\nstomata = true\n");
  writeFile(dir + "optics.csv", "leaf,Kt,Kr\n1,0.05,0.1\n");
  writeFile(dir + "organs.txt", "stem 0\npetiole 0\n");
  writeFile(dir + "leaf.obj", kLeafObj);
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    std::string file;
    int after;
    std::string message;
  } cases[] = {
      {"run file at its start", CANOPYPS_BIN, {"run", dir + "run.toml"}, "run.toml", 0,
       "run file '" + dir + "run.toml': read error after byte 0"},
      {"run file part way", CANOPYPS_BIN, {"run", dir + "run.toml"}, "run.toml", 200,
       "run file '" + dir + "run.toml': read error after byte 200"},
      {"optics table", CANOPYPS_IMPORT_BIN, {"mesh", dir + "leaf.obj", "--optics", dir + "optics.csv", "-o", dir + "c.txt"},
       "optics.csv", 12, dir + "optics.csv:1: read error after this line of the optics table"},
      {"organ table", CANOPYPS_IMPORT_BIN, {"mesh", dir + "leaf.obj", "--organs", dir + "organs.txt", "-o", dir + "c.txt"},
       "organs.txt", 7, dir + "organs.txt:1: read error after this line of the organ table"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun r = withReadError(c.program, c.args, c.file, c.after, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fileExists(dir + "out.txt"));
    EXPECT_FALSE(fileExists(dir + "c.txt"));
  }
}

TEST(ReadError, CollectCountsARunWhoseFilesCannotBeReadAsFailed) {
  const std::string dir = freshFolder("read_error_collect");
  writeTwoScenarioSeason(dir, "[170]");
  ASSERT_EQ(runProgram({"run", dir + "season.toml"}).status, 0);
  const std::string here = dir + "here/";
  for (const std::string file : {"wet_day170.log", "wet_day170.totals.daily.csv", "wet_day170.txt.run"}) {
    SCOPED_TRACE(file);
    const ProgramRun r = withReadError(CANOPYPS_BIN, {"collect", here}, file, 0, dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("run wet_day170 (day 170, scenario wet): failed: '" + here + file +
                         "' cannot be read: a read error after byte 0"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("2 runs, 1 ok"), std::string::npos) << r.out;
  }
}
