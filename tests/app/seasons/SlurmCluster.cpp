/*
 * Starts a private one-node Slurm cluster for a test and ends it again. The constructor checks for
 * root and the needed programs, then start() writes the key and the configuration, launches
 * munged, waits for its socket, launches the controller and the node daemon, and polls sinfo until
 * the node is idle. whyNot_ holds the outcome: running() is true while it is empty. SLURM_CONF is
 * process-wide state, set in start() before any daemon and removed in stop(), and it is how the
 * lines run by command() find this cluster.
 */
#include "tests/app/seasons/SlurmCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/app/RunProgram.h"

extern char** environ;

namespace {

const char* const kNode = "canopyps-node";

bool executable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// A loopback port free now, for a daemon to bind next: the kernel's pick
// for port 0.
int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  // bind() leaves port 0 in `address`; getsockname() writes back the port the kernel picked, in
  // network byte order. If any of the calls fails, the result stays 0.
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  if (fd >= 0) close(fd);
  return port;
}

std::string shortHostName() {
  // Zeroed and one byte held back, so the name ends in a null even where gethostname() cuts it
  // short.
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  std::string host = name;
  // Without a dot find() gives npos and the whole name is kept; "host7.lan" becomes "host7".
  return host.substr(0, host.find('.'));
}

std::string lastLines(const std::string& path, std::size_t count) {
  std::istringstream in(readFile(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string text;
  // With 30 lines and a count of 8 this starts at line index 22. The sizes are unsigned, so a
  // shorter file must start at 0 by a test, not by a subtraction that would wrap.
  for (std::size_t k = lines.size() > count ? lines.size() - count : 0; k < lines.size(); ++k) text += lines[k] + "\n";
  return text;
}

// The configuration of the one-node cluster: everything in `dir`, the
// controller and the node on loopback.
std::string slurmConf(const std::string& dir, int cpus) {
  const std::string host = shortHostName();
  std::ostringstream c;
  // `dir` is joined to the names as it stands, so it must end in '/'. NodeName has to be the name
  // start() passes to slurmd with -N, which is why both take kNode.
  c << "ClusterName=canopyps\n"
    << "SlurmctldHost=" << host << "(127.0.0.1)\n"
    << "SlurmctldPort=" << freePort() << "\n"
    << "SlurmdPort=" << freePort() << "\n"
    << "SlurmUser=root\nSlurmdUser=root\n"
    << "AuthType=auth/munge\nCredType=cred/munge\n"
    << "AuthInfo=socket=" << dir << "munge/munge.socket\n"
    << "StateSaveLocation=" << dir << "state\n"
    << "SlurmdSpoolDir=" << dir << "spool\n"
    << "SlurmctldPidFile=" << dir << "slurmctld.pid\n"
    << "SlurmdPidFile=" << dir << "slurmd.pid\n"
    << "SlurmctldLogFile=" << dir << "log/slurmctld.log\n"
    << "SlurmdLogFile=" << dir << "log/slurmd.log\n"
    << "PlugStackConfig=" << dir << "plugstack.conf\n"
    << "ProctrackType=proctrack/linuxproc\nTaskPlugin=task/none\nSwitchType=switch/none\nMpiDefault=none\n"
    << "JobAcctGatherType=jobacct_gather/none\nAccountingStorageType=accounting_storage/none\n"
    << "JobCompType=jobcomp/none\n"
    << "SchedulerType=sched/builtin\nSelectType=select/cons_tres\nSelectTypeParameters=CR_CPU\n"
    // Schedule at once on every submission and every end of a task: the
    // defaults wait seconds between rounds.
    << "SchedulerParameters=batch_sched_delay=0,sched_min_interval=0\n"
    << "ReturnToService=2\nSlurmdParameters=config_overrides\n"
    << "NodeName=" << kNode << " NodeHostname=" << host << " NodeAddr=127.0.0.1 CPUs=" << cpus
    << " State=UNKNOWN\n"
    << "PartitionName=canopyps Nodes=" << kNode << " Default=YES MaxTime=INFINITE State=UP\n";
  return c.str();
}

}  // namespace

// Both early returns come before anything is started: the process ids are still 0, and the
// destructor then has no process to end.
SlurmCluster::SlurmCluster(const std::string& folder, int cpus) : folder_(folder) {
  if (geteuid() != 0) {
    whyNot_ = "not root: slurmd must start the jobs as their user";
    return;
  }
  for (const char* program : {"/usr/sbin/munged", "/usr/sbin/slurmctld", "/usr/sbin/slurmd", "/usr/bin/sbatch"}) {
    if (!executable(program)) {
      whyNot_ = std::string("no ") + program +
                " (make test installs slurmctld, slurmd, slurm-client and munge as root: apt-get install them)";
      return;
    }
  }
  start(cpus);
  // A start that failed halfway, say with munged up but the node never idle, still has daemons
  // running. They are ended here; whyNot_ keeps the reason.
  if (!running()) stop();
}

SlurmCluster::~SlurmCluster() { stop(); }

// Returns the process id, or 0 when the program could not be spawned; stop() skips a 0.
pid_t SlurmCluster::daemon(const std::string& program, const std::vector<std::string>& words,
                           const std::string& log) {
  std::vector<std::string> args = {program};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which is complete by now and must neither grow
  // nor go before posix_spawn() returns.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order added: standard error copies standard output after that was
  // opened on the log, so both land in one file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Polls `ready` every 50 ms on the steady clock, which a change of the system time does not move.
// On a timeout whyNot_ gets the reason with the ends of the logs.
bool SlurmCluster::waitFor(const std::string& what, double seconds, bool (SlurmCluster::*ready)() const) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if ((this->*ready)()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  whyNot_ = what + " did not come up within " + std::to_string(static_cast<int>(seconds)) + " s:\n" + logsTail();
  return false;
}

bool SlurmCluster::mungeReady() const {
  struct stat info;
  return stat((folder_ + "munge/munge.socket").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool SlurmCluster::nodeIdle() const {
  std::string out;
  // The whole output must match, so a state with a mark behind it, such as "idle*", is not ready
  // yet.
  return command("sinfo -h -n " + std::string(kNode) + " -o %T 2> /dev/null", out) == 0 && out == "idle\n";
}

void SlurmCluster::start(int cpus) {
  const std::string dir = folder_;
  std::system(("mkdir -p " + shellQuoted(dir) + "munge " + shellQuoted(dir) + "state " + shellQuoted(dir) + "spool " +
               shellQuoted(dir) + "log")
                  .c_str());
  // munged refuses a key or a socket folder that others may read.
  chmod((dir + "munge").c_str(), 0700);
  const std::string key = dir + "munge/munge.key";
  if (std::system(("head -c 1024 /dev/urandom > " + shellQuoted(key)).c_str()) != 0 || chmod(key.c_str(), 0600) != 0) {
    whyNot_ = "cannot write munge's key " + key;
    return;
  }
  writeFile(dir + "plugstack.conf", "");
  writeFile(dir + "slurm.conf", slurmConf(dir, cpus));
  // Set before the first daemon and the first sinfo, since child processes take their environment
  // when they start.
  setenv("SLURM_CONF", (dir + "slurm.conf").c_str(), 1);

  const auto begin = std::chrono::steady_clock::now();
  // In the foreground, as with -D below, the daemon keeps the process id that was spawned, which
  // stop() needs to signal and reap it.
  munged_ = daemon("/usr/sbin/munged",
                   {"--foreground", "--force", "--key-file=" + key, "--socket=" + dir + "munge/munge.socket",
                    "--pid-file=" + dir + "munge/munged.pid", "--log-file=" + dir + "log/munged.log",
                    "--seed-file=" + dir + "munge/munged.seed"},
                   dir + "log/munged.out");
  // The controller and the node authenticate through munged, so its socket must exist before they
  // start.
  if (!munged_ || !waitFor("munged", 20, &SlurmCluster::mungeReady)) return;
  slurmctld_ = daemon("/usr/sbin/slurmctld", {"-D", "-i", "-f", dir + "slurm.conf"}, dir + "log/slurmctld.out");
  slurmd_ = daemon("/usr/sbin/slurmd", {"-D", "-f", dir + "slurm.conf", "-N", kNode}, dir + "log/slurmd.out");
  if (!slurmctld_ || !slurmd_) {
    whyNot_ = "cannot start slurmctld or slurmd";
    return;
  }
  if (!waitFor("the Slurm node", 60, &SlurmCluster::nodeIdle)) return;
  startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// May run twice, from the constructor after a failed start and from the destructor: each id is set
// to 0 once its process is reaped.
void SlurmCluster::stop() {
  // The node first, then its controller, then the authentication they use.
  for (pid_t* pid : {&slurmd_, &slurmctld_, &munged_}) {
    if (*pid <= 0) continue;
    kill(*pid, SIGTERM);
    int status = 0;
    bool ended = false;
    // 200 polls of 50 ms give a daemon about 10 s to end by itself before SIGKILL.
    for (int k = 0; k < 200 && !ended; ++k) {
      ended = waitpid(*pid, &status, WNOHANG) == *pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
      kill(*pid, SIGKILL);
      waitpid(*pid, &status, 0);
    }
    *pid = 0;
  }
  unsetenv("SLURM_CONF");
}

int SlurmCluster::command(const std::string& line, std::string& out) const {
  const std::string file = folder_ + "command.out";
  // The parentheses put the whole line under the redirection: of "a; b" both outputs reach the
  // file, not just b's. Every call writes the same command.out, so calls must not overlap.
  const int raw = std::system(("(" + line + ") > " + shellQuoted(file) + " < /dev/null").c_str());
  out = readFile(file);
  // -1 stands for a shell that did not exit normally, such as one ended by a signal.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool SlurmCluster::waitForJob(const std::string& job, double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string out;
  while (std::chrono::steady_clock::now() < end) {
    // Only a squeue that succeeds and prints nothing means the job is over; a failing one is asked
    // again until the deadline.
    if (command("squeue -h -j " + job + " -o %i 2> /dev/null", out) == 0 && out.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string SlurmCluster::logsTail() const {
  std::string text;
  for (const char* log : {"log/munged.out", "log/slurmctld.out", "log/slurmd.out"}) {
    text += std::string(log) + ":\n" + lastLines(folder_ + log, 8);
  }
  return text;
}
