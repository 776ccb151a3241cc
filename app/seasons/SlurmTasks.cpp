#include "app/seasons/SlurmTasks.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/outputs/Folders.h"
#include "app/seasons/SeasonPlan.h"

namespace {

const char* const kEcho = "canopyps: Slurm task ";

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The job and task of an output file's name "slurm-A_N.out".
bool taskOfName(const std::string& name, long& job, int& task) {
  if (!startsWith(name, "slurm-")) return false;
  char* end = nullptr;
  job = std::strtol(name.c_str() + 6, &end, 10);
  if (*end != '_' || end == name.c_str() + 6) return false;
  const char* at = end + 1;
  task = static_cast<int>(std::strtol(at, &end, 10));
  return end != at && std::string(end) == ".out";
}

void keepLatest(std::map<std::string, SlurmTask>& tasks, const std::string& id, const SlurmTask& task) {
  if (id.empty()) return;
  const auto found = tasks.find(id);
  if (found == tasks.end() || found->second.job < task.job ||
      (found->second.job == task.job && found->second.task == task.task)) {
    tasks[id] = task;
  }
}

std::string taskName(long job, int task) { return std::to_string(job) + "_" + std::to_string(task); }

// The tasks that left an output file in the folder: the latest by the run
// each ran, and the run of every one by its "A_N".
void readOutputs(const std::string& folder, std::map<std::string, SlurmTask>& tasks,
                 std::map<std::string, std::string>& runOfTask) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    SlurmTask task;
    if (!taskOfName(entry->d_name, task.job, task.task)) continue;
    task.output = folder + entry->d_name;
    std::ifstream in(task.output, std::ios::binary);
    std::string first, line;
    if (!std::getline(in, first) || !startsWith(first, kEcho)) continue;
    const std::size_t runs = first.find(" runs: ");
    if (runs == std::string::npos) continue;
    while (std::getline(in, line)) {
      if (line.find("error: *** ") != std::string::npos) task.ended += (task.ended.empty() ? "" : "; ") + line;
    }
    const std::string id = runOfJobLine(first.substr(runs + 7));
    runOfTask[taskName(task.job, task.task)] = id;
    keepLatest(tasks, id, task);
  }
  closedir(dir);
}

// The value of `key` in one line of `scontrol --oneliner show job`.
std::string field(const std::string& line, const std::string& key) {
  const std::string word = " " + key + "=";
  const std::size_t at = (" " + line).find(word);
  if (at == std::string::npos) return std::string();
  const std::size_t start = at + word.size() - 1;
  const std::size_t end = line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The task indices of ArrayTaskId: "3", "5-12", "5-12%4", "1,3,7-9".
std::vector<int> taskIndices(const std::string& text) {
  std::vector<int> indices;
  std::string list = text.substr(0, text.find('%'));
  std::istringstream parts(list);
  for (std::string part; std::getline(parts, part, ',');) {
    char* end = nullptr;
    const long first = std::strtol(part.c_str(), &end, 10);
    const long last = *end == '-' ? std::strtol(end + 1, nullptr, 10) : first;
    for (long k = first; k <= last && k - first < 100000; ++k) indices.push_back(static_cast<int>(k));
  }
  return indices;
}

// What scontrol knows of the folder's array tasks: their state, matched to
// the runs by the task's output file or, before a task has one, by its line
// of the job list.
void askSlurm(const std::string& folder, std::map<std::string, SlurmTask>& tasks,
              const std::map<std::string, std::string>& runOfTask) {
  std::string script;
  try {
    script = slurmScriptPath(absoluteFolder(folder));
  } catch (...) {
    return;
  }
  // A controller that answers does so in milliseconds; one that is down,
  // or a configuration that cannot be read, would keep collect waiting for
  // a minute.
  FILE* pipe = popen(
      "command -v scontrol > /dev/null 2>&1 && timeout 10 scontrol --oneliner show job 2> /dev/null", "r");
  if (!pipe) return;
  std::string text;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
  pclose(pipe);

  const std::vector<std::string> lines = jobListRuns(folder);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (field(line, "Command") != script || field(line, "ArrayJobId").empty()) continue;
    SlurmTask task;
    task.job = std::strtol(field(line, "ArrayJobId").c_str(), nullptr, 10);
    task.state = field(line, "JobState");
    task.reason = field(line, "Reason");
    if (task.reason == "None") task.reason.clear();
    task.exit = field(line, "ExitCode");
    if (task.exit == "0:0") task.exit.clear();
    for (int index : taskIndices(field(line, "ArrayTaskId"))) {
      task.task = index;
      const auto ran = runOfTask.find(taskName(task.job, index));
      if (ran != runOfTask.end()) {
        // The state of the run's latest task only, not of an earlier one.
        const auto known = tasks.find(ran->second);
        if (known != tasks.end() && known->second.job == task.job && known->second.task == index) {
          known->second.state = task.state, known->second.reason = task.reason, known->second.exit = task.exit;
        }
      } else if (index >= 1 && static_cast<std::size_t>(index) <= lines.size()) {
        keepLatest(tasks, lines[index - 1], task);
      }
    }
  }
}

}  // namespace

bool SlurmTask::active() const {
  for (const char* s : {"PENDING", "RUNNING", "CONFIGURING", "COMPLETING", "SUSPENDED", "REQUEUED", "RESIZING"}) {
    if (state == s) return true;
  }
  return false;
}

std::string SlurmTask::description() const {
  std::string text = "Slurm task " + taskName(job, task);
  if (!state.empty()) {
    text += ": " + state + (reason.empty() ? "" : " (" + reason + ")") + (exit.empty() ? "" : ", exit code " + exit);
  }
  if (!ended.empty()) text += "; its output '" + output + "' ends in: " + ended;
  return text;
}

std::map<std::string, SlurmTask> slurmTasks(const std::string& folder) {
  std::map<std::string, SlurmTask> tasks;
  std::map<std::string, std::string> runOfTask;
  readOutputs(folder, tasks, runOfTask);
  if (!runOfTask.empty()) askSlurm(folder, tasks, runOfTask);
  return tasks;
}
