#include "app/seasons/SeasonCollect.h"

#include <fstream>

#include "app/seasons/CsvText.h"
#include "app/outputs/OutputFile.h"
#include "app/settings/RunFailure.h"
#include "app/seasons/SeasonManifest.h"
#include "app/seasons/SeasonRuns.h"
#include "app/tables/TotalsTable.h"

namespace {

const char* const kDailyHeader =
    "day,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,LUE_mol_mol,WUE_mmol_mol";
constexpr std::size_t kDailyValues = 8;  // the daily file's fields after the day

// The reason a run gave for its failure in its failure file, or empty when
// it wrote none (it has not failed, or was stopped before it could say).
std::string failureReason(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string reason;
  std::getline(in, reason);
  return reason;
}

// The daily file's values after the day, or a reason it gives none.
bool readDaily(const std::string& path, int day, std::vector<std::string>& values, std::string& reason) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    reason = "no file '" + path + "'";
    return false;
  }
  std::string header, row;
  std::getline(in, header);
  std::getline(in, row);
  const std::vector<std::string> fields = csvFields(row);
  if (csvFields(header) != csvFields(kDailyHeader) || fields.size() != kDailyValues + 1) {
    reason = "'" + path + "' is no daily totals file";
    return false;
  }
  if (fields[0] != std::to_string(day)) {
    reason = "'" + path + "' holds day " + fields[0] + ", not " + std::to_string(day);
    return false;
  }
  values.assign(fields.begin() + 1, fields.end());
  return true;
}

CollectedRun collectOne(const std::string& folder, const ListedRun& listed) {
  CollectedRun run{listed.id, listed.day, listed.scenario, "ok", "", {}};
  const std::string log = seasonFile(folder, listed.id, ".log");
  const std::string failure = failureReason(seasonFile(folder, listed.id, ".failed"));
  if (!failure.empty()) {
    run.status = "failed";
    run.reason = "its log '" + log + "' ends in: canopyps: " + failure;
  } else if (!readDaily(dailyTotalsPath(seasonFile(folder, listed.id, ".totals.csv")), listed.day, run.values,
                        run.reason)) {
    run.status = "missing";
    std::ifstream logFile(log);
    run.reason += logFile.is_open() ? " (its log shows no error: the run was stopped, or its output removed)"
                                    : " (and no log: it has not run)";
  }
  if (run.status != "ok") run.values.assign(kDailyValues, "NA");
  return run;
}

}  // namespace

std::string seasonTablePath(const std::string& folder) { return folder + "season.csv"; }

std::vector<CollectedRun> collectRuns(const std::string& folder) {
  std::vector<CollectedRun> runs;
  for (const ListedRun& listed : readManifest(folder)) runs.push_back(collectOne(folder, listed));
  return runs;
}

int writeSeasonTable(const std::string& folder, Log& log) {
  const std::vector<CollectedRun> runs = collectRuns(folder);
  const std::string path = seasonTablePath(folder);
  OutputFile file(path);
  if (!file.is_open()) throw RunFailure(kExitBadFile, cannotOpenMessage("season", path, file.reason()));
  std::ofstream& out = file.stream();
  out << "day,scenario,status,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,"
         "LUE_mol_mol,WUE_mmol_mol\n";
  int notOk = 0;
  for (const CollectedRun& r : runs) {
    out << r.day << ',' << csvField(r.scenario) << ',' << r.status;
    for (const std::string& v : r.values) out << ',' << csvField(v);
    out << '\n';
    if (r.status == "ok") continue;
    ++notOk;
    log.error() << "run " << r.id << " (day " << r.day << ", scenario " << r.scenario << "): " << r.status << ": "
                << r.reason << std::endl;
  }
  if (!file.commit()) throw RunFailure(kExitBadFile, "could not write season file '" + path + "': " + file.reason());
  log.diagnostic() << "season table " << path << ": " << runs.size() << " runs, " << runs.size() - notOk << " ok"
                   << (notOk ? ", " + std::to_string(notOk) + " missing or failed" : std::string()) << std::endl;
  return notOk;
}
