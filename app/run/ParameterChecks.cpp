#include "app/run/ParameterChecks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "app/warnings/UnusedParameters.h"
#include "app/settings/RunFailure.h"
#include "formats/CanopyLayout.h"
#include "inputs/ParameterRanges.h"
#include "shared/TextWords.h"

namespace {

// Warnings given one by one before only their count is told.
constexpr long kMaxNearMissWarnings = 10;

bool sameButForCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string at(const RunSettings& s, long line) { return s.ParameterFile + ":" + std::to_string(line); }

// "'G1 7'": a near miss's line as the file gives it, up to its value; for
// a list key ("'Vcmax 60 ...'") the first of its values.
std::string lineText(const std::string& word, const InputParameters::NearMiss& miss, const std::string& key) {
  const bool list = key.size() > 4 && key.compare(key.size() - 4, 4, "List") == 0;
  return "'" + printableWord(word) + (miss.value.empty() ? "" : " " + printableWord(miss.value)) +
         (list && miss.moreWords ? " ..." : "") + "'";
}

// The words close to a key that the run reads and the file does not set:
// the run would go on with the key's default. The first such key refuses
// the run, naming every line that misspelt it.
void refuseMisspeltKeys(const RunSettings& s, const InputParameters::LoadReport& report,
                        const std::set<std::string>& unused) {
  std::map<std::string, std::vector<const InputParameters::NearMiss*>> byKey;
  std::vector<std::string> order;
  for (const InputParameters::NearMiss& miss : report.nearMisses) {
    if (miss.key.empty() || report.keysSet.count(miss.key) != 0 || unused.count(miss.key) != 0) continue;
    if (byKey[miss.key].empty()) order.push_back(miss.key);
    byKey[miss.key].push_back(&miss);
  }
  if (order.empty()) return;
  const std::string& key = order.front();
  const std::vector<const InputParameters::NearMiss*>& misses = byKey[key];
  const InputParameters::NearMiss& first = *misses.front();
  std::string text = lineText(first.word, first, key) + " names no parameter key";
  for (std::size_t k = 1; k < misses.size(); ++k) {
    text += (k == 1 ? " (nor does line " : ", nor line ") + std::to_string(misses[k]->line) + ", " +
            lineText(misses[k]->word, *misses[k], key);
  }
  if (misses.size() > 1) text += ")";
  text += ", and " + key + ", which this run reads, is set by no line: write " + lineText(key, first, key);
  if (sameButForCase(first.word, key)) text += " (keys are case-sensitive)";
  throw RunFailure(kExitBadFile, at(s, first.line) + ": " + text);
}

// The other words close to a key: a misspelling of a key the file sets or
// the run does not read changes nothing, but the user should hear of it.
void warnNearMisses(const RunSettings& s, const InputParameters::LoadReport& report, Log& log) {
  long told = 0;
  for (const InputParameters::NearMiss& miss : report.nearMisses) {
    if (miss.key.empty() || ++told > kMaxNearMissWarnings) continue;
    log.warn(at(s, miss.line), "'", printableWord(miss.word), "' is no parameter key; did you mean '", miss.key,
             "'? The line is ignored");
  }
  if (told > kMaxNearMissWarnings) log.warn(s.ParameterFile, told, " lines ignored (a word close to a key)");
}

// Whether the run reads the value a finding is about. The capacity lists
// are judged once the canopy is read (checkCapacityLists).
bool valueRead(const RangeFinding& f, const RunSettings& s, const std::set<std::string>& unused) {
  if (unused.count(f.key) != 0) return false;
  if (f.key == "KtList" || f.key == "KrList") return formats::opticsFromLists(s.modelType, static_cast<int>(f.entry));
  return true;
}

// Refuses the first finding outside its range that the run reads; warns,
// once for each key and line, about the others: those outside their range
// that the run does not read, and the unusual values that it reads.
void judgeFindings(const RunSettings& s, const std::vector<RangeFinding>& findings,
                   const std::vector<bool>& read, Log& log) {
  std::vector<std::size_t> refused;
  for (std::size_t k = 0; k < findings.size(); ++k) {
    if (read[k] && findings[k].kind == RangeFinding::Kind::Outside) refused.push_back(k);
  }
  if (!refused.empty()) {
    const RangeFinding& f = findings[refused.front()];
    std::string text = at(s, f.line) + ": " + f.text;
    if (refused.size() > 1) {
      text += " (and " + std::to_string(refused.size() - 1) + " more value" + (refused.size() > 2 ? "s" : "") +
              " of the file outside " + (refused.size() > 2 ? "their ranges" : "its range") + ")";
    }
    throw RunFailure(kExitBadFile, text);
  }
  std::set<std::pair<std::string, long>> told;
  for (std::size_t k = 0; k < findings.size(); ++k) {
    const RangeFinding& f = findings[k];
    const bool outside = f.kind == RangeFinding::Kind::Outside;
    if (read[k] == outside || !told.insert({f.key, f.line}).second) continue;
    if (outside) {
      log.warn(at(s, f.line), f.text, "; it takes no part in this run, but a run that reads it is refused");
    } else {
      log.warn(at(s, f.line), f.text);
    }
  }
}

bool isCapacityList(const std::string& key) { return key == "VcmaxList" || key == "JmaxList"; }

}  // namespace

void checkParameterFile(const RunSettings& s, const ParameterFileRead& file, const std::set<std::string>& unused,
                        Log& log) {
  refuseMisspeltKeys(s, file.report, unused);
  warnNearMisses(s, file.report, log);

  std::vector<RangeFinding> findings = file.findings;
  findings.erase(std::remove_if(findings.begin(), findings.end(),
                                [](const RangeFinding& f) { return isCapacityList(f.key); }),
                 findings.end());
  std::vector<bool> read;
  for (const RangeFinding& f : findings) read.push_back(valueRead(f, s, unused));
  judgeFindings(s, findings, read, log);
}

void checkCapacityLists(const RunSettings& s, const std::vector<std::size_t>& entries,
                        const std::vector<RangeFinding>& all, Log& log) {
  std::vector<RangeFinding> findings = all;
  findings.erase(std::remove_if(findings.begin(), findings.end(),
                                [](const RangeFinding& f) { return !isCapacityList(f.key); }),
                 findings.end());
  if (findings.empty()) return;
  std::vector<bool> read;
  for (const RangeFinding& f : findings) {
    read.push_back(std::binary_search(entries.begin(), entries.end(), static_cast<std::size_t>(f.entry)));
  }
  judgeFindings(s, findings, read, log);
}

std::string noteUnusedValues(const RunSettings& s, const InputParameters::LoadReport& report, Log& log) {
  const UnusedValues unused = unusedValuesOfFiles(s, report.keysSet);
  const std::string note = unusedValuesNote(s, unused);
  if (!note.empty()) log.note("", note);
  return unusedValuesRecord(unused);
}
