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

// A fresh empty folder under the test temporary folder.
std::string freshFolder(const std::string& name);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);
