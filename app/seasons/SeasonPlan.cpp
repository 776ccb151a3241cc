/*
 * Writes a season as a job list and a Slurm array script, and reads job lines back into run ids.
 * The line number ties it together: line N is the Nth planned run, array task N, and the index the
 * rerun advice hands out. requireOneLineWords has to pass before writing, or a line break would
 * shift that numbering. jobLine and runOfJobLine are a pair: a change to how the log is redirected
 * must be made in both.
 */
#include "app/seasons/SeasonPlan.h"

#include <sys/stat.h>

#include <fstream>

#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "app/runfiles/RunFileCommand.h"
#include "shared/VisibleText.h"

namespace {

// `what` only names the kind of file in the error messages.
void writeFile(const std::string& path, const char* what, const std::string& text) {
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage(what, path, file.reason()));
  file.stream() << text;
  if (!file.commit()) {
    throw RunFailure(kExitBadFile, std::string("could not write ") + what + " file '" + path + "': " + file.reason());
  }
}

// The script, with {RUNS}, {JOBS} (the job list, quoted for sh), {SCRIPT},
// {FOLDER} and {CPUS} to fill in.
const char* const kSlurmScript =
    "#!/bin/bash\n"
    "# canopyps: a season of {RUNS} runs as a Slurm job array; task N runs line N of\n"
    "# the job list {JOBS}. Submit with\n"
    "#   sbatch {SCRIPT}\n"
    "# and when every task has ended build the season table with\n"
    "#   canopyps collect {FOLDER}\n"
    "# which names the runs not finished and the sbatch --array=... that runs only them.\n"
    "#SBATCH --job-name=canopyps-season\n"
    "#SBATCH --array=1-{RUNS}\n"
    "#SBATCH {CPUS}\n"
    "#SBATCH --output={FOLDER}slurm-%A_%a.out\n"
    "set -euo pipefail\n"
    ": \"${SLURM_ARRAY_TASK_ID:?this script runs one task of a Slurm job array}\"\n"
    "line=$(sed -n \"${SLURM_ARRAY_TASK_ID}p\" {JOBS})\n"
    "if [ -z \"$line\" ]; then\n"
    "  echo \"canopyps: no run ${SLURM_ARRAY_TASK_ID} in the job list\" {JOBS} >&2\n"
    "  exit 1\n"
    "fi\n"
    "# The first line of the task's output file names the run, for canopyps collect.\n"
    "echo \"canopyps: Slurm task ${SLURM_ARRAY_JOB_ID:-}_${SLURM_ARRAY_TASK_ID} runs: $line\"\n"
    "exec bash -c \"$line\"\n";

// Replaces each occurrence of the field. The search goes on behind the inserted value, so a value
// that contains the field's own text is not filled again, which would never end.
std::string filled(std::string text, const std::string& field, const std::string& value) {
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
  return text;
}

std::string slurmScript(const std::string& folder, std::size_t runs, int threads) {
  std::string text = filled(kSlurmScript, "{RUNS}", std::to_string(runs));
  // Quoted because the script's sed and echo commands take this path as a shell word.
  text = filled(text, "{JOBS}", shellWord(jobListPath(folder)));
  text = filled(text, "{SCRIPT}", slurmScriptPath(folder));
  text = filled(text, "{FOLDER}", folder);
  // 8 threads ask for "--cpus-per-task=8"; 0 asks for "--exclusive", the whole node.
  return filled(text, "{CPUS}", threads > 0 ? "--cpus-per-task=" + std::to_string(threads) : "--exclusive");
}

}  // namespace

std::string jobListPath(const std::string& folder) { return folder + "jobs.txt"; }
std::string slurmScriptPath(const std::string& folder) { return folder + "slurm.sh"; }

// runOfJobLine looks for exactly this " > " and this ending to find the log again.
std::string jobLine(const std::string& program, const PlannedRun& run) {
  return shellLine(program, run.words) + " > " + shellWord(run.log) + " 2>&1";
}

std::string runOfJobLine(const std::string& line) {
  const std::string tail = " 2>&1";
  // The last " > " is taken, so one inside an earlier argument of the command is passed over.
  const std::size_t redirect = line.rfind(" > ");
  if (redirect == std::string::npos || line.size() < tail.size() ||
      line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
    return std::string();
  }
  // The 3 is the length of " > ". In "p > '/s/a.log' 2>&1", 19 characters long, the redirect is at
  // 1, so the word starts at 4 and has 19 - 5 - 1 - 3 = 10 characters: the quoted path.
  const std::string word = line.substr(redirect + 3, line.size() - tail.size() - redirect - 3);
  // shellWord's quoting undone: quoted runs between single quotes, and \'
  // for a quote.
  std::string log;
  // For 'it'\''s.log' the quotes switch on and off around "it", the backslash outside them keeps
  // the next quote as a character, and the last pair holds "s.log": it's.log.
  bool quoted = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\'') {
      quoted = !quoted;
    } else if (!quoted && word[i] == '\\' && i + 1 < word.size()) {
      log += word[++i];
    } else {
      log += word[i];
    }
  }
  const std::string name = log.substr(log.rfind('/') == std::string::npos ? 0 : log.rfind('/') + 1);
  const std::string suffix = ".log";
  // A file called just ".log" has no id in front of the suffix and counts as no run.
  if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return std::string();
  }
  return name.substr(0, name.size() - suffix.size());
}

std::vector<std::string> jobListRuns(const std::string& folder) {
  std::ifstream in(jobListPath(folder), std::ios::binary);
  std::vector<std::string> ids;
  // A line of no run still adds an empty id, so that entry k stays line k + 1. A list that cannot
  // be opened gives no lines and no error.
  for (std::string line; std::getline(in, line);) ids.push_back(runOfJobLine(line));
  return ids;
}

void requireOneLineWords(const std::string& folder, const std::string& program, const std::vector<PlannedRun>& runs) {
  // One run a line: a word with a line break in it would split its run into
  // two broken lines (and break the Slurm script's quoting).
  for (const PlannedRun& run : runs) {
    // The log, the program and the folder are checked with the run's own words, since they end up
    // in the same lists or in the script.
    std::vector<std::string> words = run.words;
    words.push_back(run.log);
    words.push_back(program);
    words.push_back(folder);
    for (const std::string& w : words) {
      if (!holdsLineBreak(w)) continue;
      throw RunFailure(kExitRefusedCommandLine, "'" + visibleText(w) + "' (of day " + std::to_string(run.day) +
                                                    ", scenario " + visibleText(run.scenario.name) +
                                                    ") holds a line break, which the season's lists (one run a "
                                                    "line) cannot hold: rename it; nothing was run or planned");
    }
  }
}

void writeSeasonPlan(const std::string& folder, const std::string& program, const std::vector<PlannedRun>& runs,
                     int threads) {
  std::string jobs;
  for (const PlannedRun& run : runs) jobs += jobLine(program, run) + "\n";
  writeFile(jobListPath(folder), "job list", jobs);
  writeFile(slurmScriptPath(folder), "Slurm script", slurmScript(folder, runs.size(), threads));
  chmod(slurmScriptPath(folder).c_str(), 0755);
}
