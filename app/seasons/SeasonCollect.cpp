/*
 * Judges each run of the season's list, writes the rows of season.csv and reports what is not
 * finished. writeSeasonTable calls collectRuns once and uses that one result for the rows, the
 * error lines, the summary and the rerun advice, so they agree with each other. What Slurm knows
 * is joined to it by run id.
 */
#include "app/seasons/SeasonCollect.h"

#include <fstream>
#include <map>

#include "app/outputs/OutputFile.h"
#include "app/seasons/CsvText.h"
#include "app/seasons/SeasonManifest.h"
#include "app/seasons/SeasonRerun.h"
#include "app/seasons/SlurmTasks.h"
#include "app/settings/RunFailure.h"

namespace {

// "N ok" and the rest as the summary line counts them; stale is named only
// when there is one, so that the line of a season without any reads as it
// always has.
std::string notOkText(const std::vector<CollectedRun>& runs, int notOk) {
  if (notOk == 0) return std::string();
  bool stale = false;
  for (const CollectedRun& r : runs) stale = stale || r.status == "stale";
  return ", " + std::to_string(notOk) + (stale ? " missing, failed or stale" : " missing or failed");
}

}  // namespace

std::string seasonTablePath(const std::string& folder) { return folder + "season.csv"; }

std::vector<CollectedRun> collectRuns(const std::string& folder) {
  std::vector<CollectedRun> runs;
  for (const ListedRun& listed : readManifest(folder)) runs.push_back(judgeRun(folder, listed));
  return runs;
}

int writeSeasonTable(const std::string& folder, Log& log, const std::string& runFile) {
  const std::vector<CollectedRun> runs = collectRuns(folder);
  int notOk = 0;
  for (const CollectedRun& r : runs) notOk += r.status != "ok";
  // Slurm's tasks are looked up only when some run is not ok: the error lines and the advice skip
  // finished runs, so an empty map does for a complete season.
  const std::map<std::string, SlurmTask> tasks = notOk ? slurmTasks(folder) : std::map<std::string, SlurmTask>();

  const std::string path = seasonTablePath(folder);
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("season", path, file.reason()));
  std::ofstream& out = file.stream();
  out << "day,scenario,status,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,"
         "LUE_mol_mol,WUE_mmol_mol,leaf_area_index\n";
  for (const CollectedRun& r : runs) {
    out << r.day << ',' << csvField(r.scenario) << ',' << r.status;
    for (const std::string& v : r.values) out << ',' << csvField(v);
    out << '\n';
    // The row is already written by now; only the report on the log is left out for a finished
    // run.
    if (r.status == "ok") continue;
    const auto task = tasks.find(r.id);
    log.error() << "run " << r.id << " (day " << r.day << ", scenario " << r.scenario << "): " << r.status << ": "
                << r.reason << (task == tasks.end() ? std::string() : " (" + task->second.description() + ")")
                << std::endl;
  }
  // Committed before the summary, so the line that names the table is printed only once the table
  // is in place.
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write season file '" + path + "': " + file.reason());
  // With 12 runs of which one failed and one is stale this reads "12 runs, 10 ok, 2 missing,
  // failed or stale".
  log.diagnostic() << "season table " << path << ": " << runs.size() << " runs, " << runs.size() - notOk << " ok"
                   << notOkText(runs, notOk) << "\n"
                   << rerunAdvice(folder, runs, tasks, runFile) << std::flush;
  return notOk;
}
