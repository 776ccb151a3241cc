// What a command prints is its result: on a full (/dev/full) or closed
// standard output every program fails with a message and status 2 instead
// of ending well with its lines lost, and the importer then replaces no
// file. Nothing is made in /dev, and the devices stay devices.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/RunProgram.h"
#include "tests/app/runfiles/RunFileFixtures.h"

namespace {

std::vector<std::string> devListing() {
  std::vector<std::string> names;
  if (DIR* d = opendir("/dev")) {
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// PROGRAM ARGS with standard output sent by `redirect` ("> /dev/full",
// ">&-"); its status and standard error.
ProgramRun runWithOutput(const std::string& program, const std::vector<std::string>& args,
                         const std::string& redirect, const std::string& dir) {
  std::string command = "cd " + shellQuoted(dir) + " && " + shellQuoted(program);
  for (const std::string& a : args) command += " " + shellQuoted(a);
  command += " " + redirect + " 2>" + shellQuoted(dir + "err.log") + " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.err = readFile(dir + "err.log");
  return run;
}

}  // namespace

TEST(StandardOutputLost, EveryProgramFailsAndTheImporterWritesNoFile) {
  const std::string dir = runfiletest::folderWith("stdout_lost", runfiletest::kBase);
  writeFile(dir + "leaf.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng leaf_1\nf 1 2 3\n");
  const std::vector<std::string> dev = devListing();
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"usage", CANOPYPS_BIN, {"--help"}, "canopyps: could not write to standard output"},
      {"positional commands", CANOPYPS_BIN, {"run", "--print-positional", dir + "run.toml"},
       "canopyps: could not write to standard output"},
      {"init", CANOPYPS_BIN, {"init", dir + "new.toml"}, "canopyps: could not write to standard output"},
      {"version", CANOPYPS_BIN, {"--version"}, "canopyps: could not write to standard output"},
      {"importer usage", CANOPYPS_IMPORT_BIN, {"--help"}, "canopyps-import: could not write to standard output"},
      {"importer version", CANOPYPS_IMPORT_BIN, {"--version"}, "canopyps-import: could not write to standard output"},
      {"mesh summary", CANOPYPS_IMPORT_BIN, {"mesh", dir + "leaf.obj", "-o", dir + "c.txt", "--box-file", dir + "b.txt"},
       "canopyps-import: could not write to standard output (a full disk, or a closed output?); no file written"},
  };
  for (const std::string redirect : {"> /dev/full", ">&-"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + redirect);
      std::remove((dir + "new.toml").c_str());  // init's run file is written before its lines
      const ProgramRun r = runWithOutput(c.program, c.args, redirect, dir);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
      EXPECT_FALSE(fileExists(dir + "c.txt"));
      EXPECT_FALSE(fileExists(dir + "b.txt"));
    }
  }
  EXPECT_EQ(devListing(), dev);
  struct stat info;
  EXPECT_TRUE(stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));
  EXPECT_TRUE(stat("/dev/null", &info) == 0 && S_ISCHR(info.st_mode));
}
