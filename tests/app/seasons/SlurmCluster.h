#pragma once
// A Slurm cluster of one node on this machine, for the tests that run a
// season's job array for real: munged, slurmctld and slurmd started from
// Debian's packages with their configuration, keys, sockets, state and logs
// all in the test's own folder, on loopback ports of their own, with
// proctrack/linuxproc and task/none (no cgroups) and no accounting
// database. It needs root (slurmd starts the jobs as their user) and the
// packages slurmctld, slurmd, slurm-client and munge; where it cannot
// start, whyNot() says why. The daemons it started are stopped by their
// process ids when it goes.

#include <sys/types.h>

#include <string>
#include <vector>

class SlurmCluster {
 public:
  // Starts the cluster in `folder` (ending in '/', made if missing) with a
  // node of `cpus` CPUs; points SLURM_CONF at it for this process and the
  // programs it starts (sbatch, scontrol, canopyps collect).
  SlurmCluster(const std::string& folder, int cpus);
  ~SlurmCluster();
  SlurmCluster(const SlurmCluster&) = delete;
  SlurmCluster& operator=(const SlurmCluster&) = delete;

  bool running() const { return whyNot_.empty(); }
  const std::string& whyNot() const { return whyNot_; }
  // Wall-clock seconds from the first daemon started to the node idle.
  double startSeconds() const { return startSeconds_; }

  // Runs a shell command line (sbatch, scancel, ...) against the cluster;
  // its standard output in `out`; returns its exit status.
  int command(const std::string& line, std::string& out) const;

  // Waits until Slurm holds no pending or running task of the job, at most
  // `seconds`; false when they have not ended by then.
  bool waitForJob(const std::string& job, double seconds) const;

 private:
  void start(int cpus);
  void stop();
  pid_t daemon(const std::string& program, const std::vector<std::string>& words, const std::string& log);
  bool waitFor(const std::string& what, double seconds, bool (SlurmCluster::*ready)() const);
  bool mungeReady() const;
  bool nodeIdle() const;
  std::string logsTail() const;

  std::string folder_;
  std::string whyNot_;
  double startSeconds_ = 0;
  pid_t munged_ = 0, slurmctld_ = 0, slurmd_ = 0;
};
