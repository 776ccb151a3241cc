#pragma once
// What Slurm says of a season's runs, for the runs collect finds not
// finished. Each task of a season's array writes "<folder>slurm-A_N.out",
// whose first line names the run (slurm.sh echoes its job line) and where
// slurmstepd says why it ended a task ("*** JOB 15 ON node1 CANCELLED AT
// ... DUE TO TIME LIMIT ***"); while Slurm still knows a task,
// `scontrol show job` gives its state, also of tasks that never started
// (matched to their runs by the job list's lines). No accounting database
// is needed. scontrol is asked only for a folder that holds task outputs,
// so that a season never run by Slurm does not wait on a controller, and
// for at most 10 seconds.

#include <map>
#include <string>

struct SlurmTask {
  long job = 0;        // the array job's id
  int task = 0;        // the task's index in it
  std::string output;  // its output file, when there is one
  std::string ended;   // what slurmstepd wrote there of the task's end
  std::string state;   // JobState while Slurm knows the task ("CANCELLED", "PENDING")
  std::string reason;  // Slurm's reason, when it gives one ("Resources")
  std::string exit;    // ExitCode ("0:15"), when not 0:0

  // Pending or running: not to be submitted again.
  bool active() const;
  // "Slurm task 12_3: CANCELLED, exit code 0:15; its output '...' ends in: ...".
  std::string description() const;
};

// For each run id that a task of the folder's array ran or holds, the
// latest such task (the highest job id).
std::map<std::string, SlurmTask> slurmTasks(const std::string& folder);
