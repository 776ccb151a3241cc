// A signal that ends a program removes its registered temporary files and
// still ends it by that signal (SIGPIPE too: a run piped into `head`); a
// hangup or broken pipe the caller ignores (nohup's SIGHUP) stays ignored,
// while Ctrl-C ends even a script's background job, which ignores SIGINT.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "formats/outputs/TemporaryFiles.h"
#include "tests/app/RunProgram.h"

TEST(TemporaryFiles, ASignalRemovesThemAndEndsTheProgramByIt) {
  const std::string dir = freshFolder("temporary_files");
  const struct {
    int signal;
    bool ignoredBefore;
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGPIPE, false}, {SIGHUP, true}, {SIGPIPE, true},
                 {SIGINT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoredBefore ? " (ignored)" : ""));
    const std::string path = dir + "table.txt.tmp.abc";
    writeFile(path, "part of a table");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (c.ignoredBefore) std::signal(c.signal, SIG_IGN);
      TemporaryFiles::removeOnSignals();
      TemporaryFiles::add(path.c_str());
      raise(c.signal);
      _exit(0);  // only when the signal is ignored
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ignoredBefore && c.signal != SIGINT) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_TRUE(fileExists(path));
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
      EXPECT_FALSE(fileExists(path));
    }
  }
}
