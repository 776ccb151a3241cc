/*
 * Builds a shell command for the program under test, runs it and returns its exit status with both
 * output streams. runProgramIn quotes the words, sends the streams to temporary files, reads them
 * back with readFile and then removes them. The other functions prepare folders and files for the
 * tests and filter the error text.
 */
#include "tests/app/RunProgram.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string quoted(const std::string& s) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

std::string warningLines(const std::string& err) {
  std::string kept;
  for (std::size_t start = 0; start < err.size();) {
    // Without a final line end, find gives npos and the last index takes its place: for a
    // 3-character text whose last line starts at 2, end is min(npos, 2) + 1 = 3.
    const std::size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
    if (err.compare(start, 16, "canopyps: note: ") != 0) kept += err.substr(start, end - start);
    start = end;
  }
  return kept;
}

std::string freshFolder(const std::string& name) {
  const std::string dir = testing::TempDir() + "canopyps_" + name + "_" + std::to_string(getpid());
  std::system(("rm -rf " + quoted(dir) + " && mkdir -p " + quoted(dir)).c_str());
  return dir + "/";
}

std::string shellQuoted(const std::string& word) { return quoted(word); }

ProgramRun runProgram(const std::vector<std::string>& args) { return runProgramIn("", args); }

ProgramRun runProgramIn(const std::string& shellPrefix, const std::vector<std::string>& args,
                        const std::string& stdoutPath) {
  static int counter = 0;
  const std::string base = testing::TempDir() + "canopyps_run_" + std::to_string(getpid()) + "_" +
                           std::to_string(counter++);
  std::string command = quoted(CANOPYPS_BIN);
  for (const std::string& a : args) command += " " + quoted(a);
  command = "(" + shellPrefix + " exec " + command + ")";
  // The redirections stand outside the parentheses, so they cover the prefix's commands as well.
  command += " >" + quoted(stdoutPath.empty() ? base + ".out" : stdoutPath) + " 2>" + quoted(base + ".err") +
             " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  // When stdoutPath is given, the .out file was never made, and out comes back empty.
  run.out = readFile(base + ".out");
  run.err = readFile(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return run;
}
