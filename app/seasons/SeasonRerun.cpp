/*
 * Builds the text that tells how to run the unfinished runs again. rerunAdvice parts them into
 * those Slurm still has in hand and those to start again; linesOf finds the latter in the job
 * list, and ranges writes their line numbers for sed and for sbatch. A given run file takes
 * precedence over the job list, and without either the advice names the command in general form.
 */
#include "app/seasons/SeasonRerun.h"

#include <algorithm>

#include "app/runfiles/RunFileCommand.h"
#include "app/seasons/SeasonPlan.h"

namespace {

std::string runsText(std::size_t n) { return std::to_string(n) + (n == 1 ? " run" : " runs"); }

// The job list's line of each run, 1 first; false when one has none.
bool linesOf(const std::string& folder, const std::vector<std::string>& ids, std::vector<int>& lines) {
  const std::vector<std::string> listed = jobListRuns(folder);
  for (const std::string& id : ids) {
    const auto at = std::find(listed.begin(), listed.end(), id);
    // One run without a line fails the whole search, since a command for the others alone would
    // leave it out; the caller then does not use `lines`.
    if (at == listed.end()) return false;
    lines.push_back(static_cast<int>(at - listed.begin()) + 1);
  }
  // ranges joins only ascending neighbours, and the ids need not come in the order of the job
  // list.
  std::sort(lines.begin(), lines.end());
  return true;
}

// Consecutive indices as ranges: "3-5,7" for Slurm's --array, "3,5p;7p"
// for sed.
std::string ranges(const std::vector<int>& indices, const std::string& to, const std::string& between,
                   const std::string& after) {
  std::string text;
  // For 3, 4, 5, 7 the first pass moves j from 3 on to 5 and writes one range; the next starts at
  // 7, where j stays at i, and writes a single number.
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    text += (text.empty() ? "" : between) + std::to_string(indices[i]);
    if (j > i) text += to + std::to_string(indices[j]);
    // Added to each group, not once at the end: sed needs its own "p" after every address.
    text += after;
    i = j + 1;
  }
  return text;
}

}  // namespace

std::string rerunAdvice(const std::string& folder, const std::vector<CollectedRun>& runs,
                        const std::map<std::string, SlurmTask>& tasks, const std::string& runFile) {
  std::vector<std::string> again, active;
  for (const CollectedRun& r : runs) {
    if (r.status == "ok") continue;
    const auto task = tasks.find(r.id);
    (task != tasks.end() && task->second.active() ? active : again).push_back(r.id);
  }
  std::string advice;
  if (!active.empty()) {
    advice += runsText(active.size()) + " still pending or running under Slurm: collect again when " +
              (active.size() == 1 ? "it has" : "they have") + " ended\n";
  }
  // With nothing to start again, the note on active tasks, or no text at all, is the whole advice.
  if (again.empty()) return advice;
  const std::string head = "to run only the " + runsText(again.size()) + " not finished again:";
  std::vector<int> lines;
  if (runFile.empty() && linesOf(folder, again, lines)) {
    advice += head + "\n" + "  GNU parallel:  sed -n '" + ranges(lines, ",", ";", "p") + "' " + shellWord(jobListPath(folder)) +
              " | parallel\n" + "  Slurm:         sbatch --array=" + ranges(lines, "-", ",", "") + " " +
              shellWord(slurmScriptPath(folder)) + "\n" + "then the season table:  canopyps collect " +
              shellWord(folder) + "\n";
  } else if (!runFile.empty()) {
    advice += head + "  canopyps run " + shellWord(runFile) + "\n";
  } else {
    advice += head + "  canopyps run FILE.toml, the season's run file (or a job list of only them: canopyps run "
              "--plan " + shellWord(folder) + " --only missing,failed,stale FILE.toml)\n";
  }
  return advice;
}
