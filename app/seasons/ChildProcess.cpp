#include "app/seasons/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "app/settings/RunFailure.h"

extern char** environ;

namespace {

// The started processes still running, for the signal handler: a fixed
// table it can read safely.
constexpr int kSlots = 4096;
volatile std::sig_atomic_t children[kSlots];
// The line written when a signal ends the season: set before the handler,
// then only read by it.
char farewellLine[512];
std::size_t farewellLength = 0;

void remember(pid_t pid) {
  for (int k = 0; k < kSlots; ++k) {
    if (children[k] == 0) {
      children[k] = pid;
      return;
    }
  }
}

void forget(pid_t pid) {
  for (int k = 0; k < kSlots; ++k) {
    if (children[k] == pid) children[k] = 0;
  }
}

void onSignal(int signal) {
  for (int k = 0; k < kSlots; ++k) {
    if (children[k] != 0) kill(static_cast<pid_t>(children[k]), signal);
  }
  if (farewellLength > 0) {
    const ssize_t written = write(STDERR_FILENO, farewellLine, farewellLength);
    (void)written;  // nothing more can be said if standard error is gone
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

pid_t startProgram(const std::string& program, const std::vector<std::string>& words, const std::string& logPath) {
  std::vector<std::string> args = {program};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The run learns whose child it is, to end with the season should the
  // season be killed outright (SIGKILL passes no signal on).
  std::vector<std::string> environment = {std::string(kSeasonParentVariable) + "=" + std::to_string(getpid())};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind(std::string(kSeasonParentVariable) + "=", 0) != 0) environment.push_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    throw RunFailure(kExitBadFile,
                     "cannot start '" + program + "' with its log '" + logPath + "': " + std::strerror(error));
  }
  remember(pid);
  return pid;
}

pid_t waitForChild(int& status) {
  int raw = 0;
  pid_t pid = 0;
  do {
    pid = waitpid(-1, &raw, 0);
  } while (pid < 0 && errno == EINTR);
  if (pid < 0) throw RunFailure(kExitBadFile, std::string("waiting for a run failed: ") + std::strerror(errno));
  forget(pid);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return pid;
}

void passSignalsToChildren(const std::string& farewell) {
  farewellLength = std::min(farewell.size(), sizeof farewellLine - 1);
  std::memcpy(farewellLine, farewell.data(), farewellLength);
  if (farewellLength > 0 && farewellLine[farewellLength - 1] != '\n') farewellLine[farewellLength++] = '\n';
  for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, onSignal);
}

void endWithTheSeason() {
  const char* parent = std::getenv(kSeasonParentVariable);
  if (parent == nullptr) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The season may have ended before the line above: then end now.
  if (std::to_string(getppid()) != parent) std::raise(SIGTERM);
}
