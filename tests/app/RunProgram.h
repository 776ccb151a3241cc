#pragma once
// Runs the built canopyps program and captures its output, for end-to-end
// tests.

#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // exit status; -1 when the program died of a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

ProgramRun runProgram(const std::vector<std::string>& args);

// The same with shell words before the program ("ulimit -v 100000;",
// "LD_PRELOAD=... ") and standard output sent to `stdoutPath` when given.
ProgramRun runProgramIn(const std::string& shellPrefix, const std::vector<std::string>& args,
                        const std::string& stdoutPath = "");

// A word quoted for the shell.
std::string shellQuoted(const std::string& word);

// A fresh empty folder under the test temporary folder.
std::string freshFolder(const std::string& name);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);

// The lines of a run's standard error that are no note ("canopyps: note: "),
// each with its line end: the warnings and errors a test counts.
std::string warningLines(const std::string& err);
