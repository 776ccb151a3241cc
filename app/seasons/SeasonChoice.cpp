/*
 * Turns the text of --only into flags and picks the planned runs to start. readChoice fills the
 * SeasonChoice; chooseRuns holds it against the status collectRuns reads from the folder's
 * runs.csv. That list must therefore be written from the same runs, in the same order, before
 * chooseRuns is called.
 */
#include "app/seasons/SeasonChoice.h"

#include <sys/stat.h>

#include <sstream>

#include "app/seasons/SeasonCollect.h"
#include "app/tables/RunRecord.h"
#include "app/tables/TotalsTable.h"

namespace {

// An empty path counts as there, so an output the plan gives no path for does not make a run
// missing.
bool exists(const std::string& path) {
  struct stat info;
  return path.empty() || stat(path.c_str(), &info) == 0;
}

bool outputsThere(const PlannedRun& run) {
  const RunOutputs& o = run.outputs;
  return exists(o.table) && exists(runRecordPath(o.table)) && exists(o.totals) &&
         (o.totals.empty() || exists(dailyTotalsPath(o.totals))) && exists(o.longTable) && exists(o.budget) &&
         exists(o.spread);
}

}  // namespace

bool readChoice(const std::string& list, SeasonChoice& choice, std::string& reason) {
  choice = SeasonChoice();
  // The flags start out true, so without clearing them "failed" alone would still take missing and
  // stale runs.
  choice.missing = choice.failed = choice.stale = false;
  std::istringstream words(list);
  for (std::string word; std::getline(words, word, ',');) {
    // "failed,,stale" reads as two words; a list of nothing but commas sets no flag and is refused
    // after the loop.
    if (word.empty()) continue;
    bool* flag = word == "missing" ? &choice.missing : word == "failed" ? &choice.failed
                                                     : word == "stale"  ? &choice.stale
                                                                        : nullptr;
    if (!flag) {
      reason = "option --only takes missing, failed and stale, separated by commas, not '" + word + "'";
      return false;
    }
    *flag = true;
  }
  if (!choice.missing && !choice.failed && !choice.stale) {
    reason = "option --only needs missing, failed or stale after it";
    return false;
  }
  return true;
}

std::vector<PlannedRun> chooseRuns(const std::string& folder, const std::vector<PlannedRun>& runs,
                                   const SeasonChoice& choice, std::size_t& finished) {
  const std::vector<CollectedRun> judged = collectRuns(folder);
  std::vector<PlannedRun> chosen;
  finished = 0;
  // Plan and list are paired by position, not by id.
  for (std::size_t k = 0; k < runs.size() && k < judged.size(); ++k) {
    std::string status = judged[k].status;
    if (status == "ok" && !outputsThere(runs[k])) status = "missing";
    if (status == "ok") ++finished;
    const bool wanted = status == "missing" ? choice.missing : status == "failed" ? choice.failed
                                                             : status == "stale"  ? choice.stale
                                                                                  : false;
    if (choice.all || wanted) chosen.push_back(runs[k]);
  }
  return chosen;
}
