// Each of the three programs says its version when asked, in the words of
// the run record's "program" line, and exits 0; the word among others is no
// request for it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/app/RunProgram.h"

namespace {

struct Answer {
  int status = -1;
  std::string out;
};

// The program's standard output and status for `words` (its standard error
// dropped).
Answer ask(const std::string& program, const std::string& words) {
  Answer a;
  FILE* pipe = popen((shellQuoted(program) + " " + words + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return a;
  char buffer[256];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) a.out.append(buffer, n);
  const int raw = pclose(pipe);
  a.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return a;
}

}  // namespace

TEST(Version, EachProgramSaysItsVersionAsTheRunRecordNamesIt) {
  const struct {
    const char* program;
    const char* name;
  } programs[] = {
      {CANOPYPS_BIN, "canopyps"}, {CANOPYPS_IMPORT_BIN, "canopyps-import"}, {CANOPYPS_VIEW_BIN, "canopyps-view"}};
  for (const auto& p : programs) {
    const Answer a = ask(p.program, "--version");
    EXPECT_EQ(a.status, 0) << p.name;
    EXPECT_EQ(a.out, std::string(p.name) + " " + CANOPYPS_VERSION + "\n");
  }
  // The record of a run names the same version.
  const std::string dir = freshFolder("version");
  const std::string small = std::string(CANOPYPS_SOURCE_DIR) + "/examples/small/";
  const ProgramRun run = runProgram({"200", "12", "0", "40", "0", "40", "0", "59.5", "2", small + "canopy.txt",
                                     dir + "noon.txt", "0", "0", "2", "0", "12", "12", "1", "1",
                                     small + "parameters.txt", "0", "0", "0", "none", "0", "0", "0", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(readFile(dir + "noon.txt.run").find(std::string("\nprogram\tcanopyps ") + CANOPYPS_VERSION + "\n"),
            std::string::npos);
  // Beside other words it is no request for the version.
  EXPECT_NE(ask(CANOPYPS_BIN, "--version 200").status, 0);
  EXPECT_NE(ask(CANOPYPS_VIEW_BIN, "facets --version").status, 0);
}
