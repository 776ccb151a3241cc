#include "app/seasons/FinishedRun.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "app/seasons/CsvText.h"
#include "app/seasons/SeasonRuns.h"
#include "app/tables/FileDigest.h"
#include "app/tables/RunRecord.h"
#include "app/tables/TotalsTable.h"
#include "shared/StreamText.h"

namespace {

const char* const kDailyHeader =
    "day,first_hour,last_hour,rule,absorbed_photons_mol_m2_d,net_A_mol_m2_d,E_mol_m2_d,LUE_mol_mol,WUE_mmol_mol";
constexpr std::size_t kDailyValues = 8;  // the daily file's fields after the day

// Why a file of the run that is there cannot be read to its end (it cannot
// be opened for another reason than its absence, or a read fails part way),
// or empty when it can be or is not there. A run whose files cannot be
// read is failed, never ok: what it wrote is not known.
std::string unreadable(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::string();  // no file the run wrote
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return errno == ENOENT || errno == 0 ? std::string() : "'" + path + "' cannot be opened: " + std::strerror(errno);
  std::string text;
  if (!readStreamText(in, text)) return "'" + path + "' cannot be read: a read error after byte " + std::to_string(text.size());
  return std::string();
}

// The first of the run's files that cannot be read, said why; empty when
// all can.
std::string unreadableFiles(const std::string& folder, const ListedRun& listed) {
  const std::string table = seasonFile(folder, listed.id, ".txt");
  for (const std::string& path : {seasonFile(folder, listed.id, ".failed"), seasonFile(folder, listed.id, ".log"),
                                  dailyTotalsPath(seasonFile(folder, listed.id, ".totals.csv")), table,
                                  runRecordPath(table)}) {
    const std::string why = unreadable(path);
    if (!why.empty()) return why;
  }
  return std::string();
}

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

// The record's keys and values; false when it cannot be read or is no
// record.
bool readRecord(const std::string& path, std::map<std::string, std::string>& keys) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kRunRecordFormatLine) return false;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) keys[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return !in.bad();
}

// Why the outputs beside the daily totals are not those of the listed run,
// or empty when they are.
std::string staleReason(const std::string& folder, const ListedRun& listed) {
  const std::string table = seasonFile(folder, listed.id, ".txt");
  const std::string record = runRecordPath(table);
  std::map<std::string, std::string> keys;
  if (!readRecord(record, keys)) {
    return "no run record '" + record + "' says which run wrote its outputs";
  }
  FileDigest digest;
  if (!digestFile(table, digest) || keys["table_bytes"] != std::to_string(digest.bytes) ||
      keys["table_fnv1a64"] != hex64(digest.checksum)) {
    return "its table '" + table + "' is not the one its run record describes";
  }
  if (!listed.identity.empty() && keys["identity_fnv1a64"] != listed.identity) {
    return "its run record '" + record +
           "' is of other inputs or settings than the season now plans (an input changed, or the season was "
           "planned anew, since it ran)";
  }
  return std::string();
}

}  // namespace

CollectedRun judgeRun(const std::string& folder, const ListedRun& listed) {
  CollectedRun run{listed.id, listed.day, listed.scenario, "ok", "", {}};
  const std::string log = seasonFile(folder, listed.id, ".log");
  const std::string failure = failureReason(seasonFile(folder, listed.id, ".failed"));
  // The run's own reason first; then whatever of its files cannot be read.
  const std::string cannotRead = failure.empty() ? unreadableFiles(folder, listed) : std::string();
  if (!failure.empty()) {
    run.status = "failed";
    run.reason = "its log '" + log + "' ends in: canopyps: " + failure;
  } else if (!cannotRead.empty()) {
    run.status = "failed";
    run.reason = cannotRead;
  } else if (!readDaily(dailyTotalsPath(seasonFile(folder, listed.id, ".totals.csv")), listed.day, run.values,
                        run.reason)) {
    run.status = "missing";
    std::ifstream logFile(log);
    run.reason += logFile.is_open() ? " (its log shows no error: the run was stopped, or its output removed)"
                                    : " (and no log: it has not run)";
  } else {
    run.reason = staleReason(folder, listed);
    if (!run.reason.empty()) run.status = "stale";
  }
  if (run.status != "ok") {
    run.values.assign(kDailyValues + 1, "NA");
    return run;
  }
  // The day's leaf area index: its canopy may differ from day to day.
  std::map<std::string, std::string> keys;
  readRecord(runRecordPath(seasonFile(folder, listed.id, ".txt")), keys);
  const auto lai = keys.find("leaf_area_index");
  run.values.push_back(lai == keys.end() ? std::string("NA") : lai->second);
  return run;
}
