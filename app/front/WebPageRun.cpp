/*
 * Starts canopyps-view as a child process to turn a finished run's tables into a web page, and
 * waits for it. The viewer's path and words come from the same two functions that serve
 * --print-positional, so the printed command and the started one stay alike. Failures are thrown
 * as RunFailure, at a time when the tables are already written.
 */
#include "app/front/WebPageRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/outputs/Folders.h"
#include "app/settings/RunFailure.h"

extern char** environ;

// 'bin/canopyps' gives 'bin/canopyps-view'; a bare 'canopyps' gives a bare name, without a folder.
std::string viewerBeside(const std::string& program) {
  const std::size_t slash = program.rfind('/');
  return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + "canopyps-view";
}

std::vector<std::string> webPageWords(const RunOutputs& outputs) {
  std::vector<std::string> words = {"web", outputs.table};
  if (!outputs.longTable.empty()) {
    words.push_back("--long");
    words.push_back(outputs.longTable);
  }
  words.push_back("-o");
  words.push_back(outputs.web);
  return words;
}

void makeWebPage(const RunOutputs& outputs, Log& log) {
  const std::string viewer = viewerBeside(ownProgram());
  if (access(viewer.c_str(), X_OK) != 0) {
    throw RunFailure(kExitBadFile, "outputs.web: the web page is made by canopyps-view, which is not beside canopyps (" +
                                       viewer + "); the run's tables are written");
  }
  std::vector<std::string> words = webPageWords(outputs);
  words.insert(words.begin(), viewer);
  std::vector<char*> argv;
  // These point into words, which must not change or go away before the spawn.
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // What this program has said comes before what the viewer says.
  log.diagnostic() << std::flush;
  std::cout.flush();
  std::cerr.flush();
  pid_t child = 0;
  // posix_spawn returns its error number rather than setting errno.
  const int started = posix_spawn(&child, viewer.c_str(), nullptr, nullptr, argv.data(), environ);
  if (started != 0) {
    throw RunFailure(kExitBadFile, "outputs.web: cannot start " + viewer + ": " + std::strerror(started));
  }
  int status = 0;
  // A signal can interrupt the wait while the viewer still runs, so in that case it waits again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw RunFailure(kExitBadFile, "outputs.web: canopyps-view web did not make the page (" +
                                       (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                          : std::string("ended by a signal")) +
                                       "); the run's tables are written");
  }
}
