#include "inputs/InputParameters.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>

#include "inputs/TextInput.h"
#include "shared/EditDistance.h"
#include "shared/TextWords.h"

namespace {

// Reads the next number into field only when the read succeeds: a failed
// extraction would otherwise write 0.
template <typename T>
bool readScalar(std::istringstream& in, T& field) {
  T value;
  if (!(in >> value)) return false;
  field = value;
  return true;
}

// A list line with n numbers adds n + 1 entries: the last number read is
// appended once more when reading stops. A key with no number adds nothing.
bool readList(std::istringstream& in, std::vector<double>& list) {
  double value;
  bool readAny = false;
  double last = 0;
  while (in >> value) {
    list.push_back(value);
    last = value;
    readAny = true;
  }
  if (readAny) list.push_back(last);
  return readAny;
}

bool readWord(std::istringstream& in, std::string& field) {
  std::string word;
  if (!(in >> word)) return false;
  field = word.substr(0, InputParameters::kMaxWordLength);
  return true;
}

InputParameters::LineEffect effectOf(bool read) {
  return read ? InputParameters::LineEffect::Applied : InputParameters::LineEffect::KeyWithoutValue;
}

// Warnings given line by line before only the total is told.
constexpr long kMaxLineWarnings = 10;

// The line that set a key: for a list key, of each entry it added (a later
// line appends to the list); otherwise the last line, whose value counts.
void noteWhereSet(const InputParameters& p, const std::string& key, long lineNumber,
                  InputParameters::LoadReport& report) {
  const std::pair<const char*, const std::vector<double>*> lists[] = {
      {"VcmaxList", &p.VcmaxList}, {"JmaxList", &p.JmaxList}, {"KtList", &p.KtList}, {"KrList", &p.KrList},
      {"NirKtList", &p.NirKtList}, {"NirKrList", &p.NirKrList}};
  for (const auto& list : lists) {
    if (key != list.first) continue;
    report.entryLines[key].resize(list.second->size(), lineNumber);
    return;
  }
  report.lines[key] = lineNumber;
}

}  // namespace

bool InputParameters::loadFromFile(const std::string& path, Log& log) { return loadReporting(path, log).opened; }

InputParameters::LoadReport InputParameters::loadReporting(const std::string& path, Log& log) {
  LoadReport report;
  std::ifstream file;
  if (!openTextFile(path, file, report.reason)) return report;
  report.opened = true;
  std::string line;
  long lineNumber = 0, unread = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    const LineEffect effect = applyLine(line);
    if (effect == LineEffect::Applied) {
      ++report.linesApplied;
      const std::string key = splitWords(line, 1)[0];
      report.keysSet.insert(key);
      noteWhereSet(*this, key, lineNumber, report);
    }
    if (effect == LineEffect::Ignored && line.size() >= 4) {
      const std::vector<std::string> words = splitWords(line, 3);
      if (!words.empty() && !closestKey(words[0]).empty()) {
        report.nearMisses.push_back(
            NearMiss{lineNumber, words[0], words.size() > 1 ? words[1] : std::string(), words.size() > 2, ""});
      }
    }
    if (effect != LineEffect::KeyWithoutValue || ++unread > kMaxLineWarnings) continue;
    const std::vector<std::string> words = splitWords(line, 2);
    std::string text = printableWord(words[0]);
    if (words.size() > 1) {
      text += " is followed by '" + printableWord(words[1]) + "', not a value it can take";
    } else {
      text += " has no value";
    }
    log.warn(path + ":" + std::to_string(lineNumber), text + "; the line is ignored");
  }
  if (file.bad()) report.readErrorLine = lineNumber + 1;
  if (unread > kMaxLineWarnings) {
    log.warn(path, unread, " lines ignored (a key without its value)");
  }
  // Which key a word meant is judged against the whole file: the keys it
  // sets are the less likely meanings.
  for (NearMiss& miss : report.nearMisses) miss.key = closestKey(miss.word, report.keysSet);
  return report;
}

namespace {

// The keys of the parameter file by the kind of value they take, each with
// the field it sets.
struct RealKey { const char* name; double InputParameters::*field; };
const RealKey realKeys[] = {
    {"Tair", &InputParameters::Tair},
    {"Ca", &InputParameters::Ca},
    {"Oa", &InputParameters::Oa},
    {"RH", &InputParameters::RH},
    {"windSpeed", &InputParameters::windSpeed},
    {"Kmo0", &InputParameters::Kmo0},
    {"Kmc0", &InputParameters::Kmc0},
    {"Theta", &InputParameters::Theta},
    {"Gstar", &InputParameters::Gstar},
    {"Rd0", &InputParameters::Rd0},
    {"g0", &InputParameters::g0},
    {"g1", &InputParameters::g1},
    {"AnnuMeanTemperature", &InputParameters::AnnuMeanTemperature},
    {"AmpAnnuTemperature", &InputParameters::AmpAnnuTemperature},
    {"MeanAmpDailyTemp", &InputParameters::MeanAmpDailyTemp},
    {"MaxAmpDailyTemp", &InputParameters::MaxAmpDailyTemp},
    {"DayStart", &InputParameters::DayStart},
    {"AtmosphericTransmittance", &InputParameters::AtmosphericTransmittance},
    {"solarTimeNoon", &InputParameters::solarTimeNoon},
    {"latitude", &InputParameters::latitude},
    {"longitude", &InputParameters::longitude},
    {"LAI", &InputParameters::LAI},
    {"ratioVerticaltoHorizontal", &InputParameters::ratioVerticaltoHorizontal},
    {"Kn", &InputParameters::Kn},
};
struct IntKey { const char* name; int InputParameters::*field; };
const IntKey intKeys[] = {
    {"DOY_interval", &InputParameters::DOY_interval},
    {"DOY_start", &InputParameters::DOY_start},
};
struct WordKey { const char* name; std::string InputParameters::*field; };
const WordKey wordKeys[] = {
    {"species", &InputParameters::species},
    {"cultivar", &InputParameters::cultivar},
    {"stage", &InputParameters::stage},
};
struct ListKey { const char* name; std::vector<double> InputParameters::*field; };
const ListKey listKeys[] = {
    {"VcmaxList", &InputParameters::VcmaxList},
    {"JmaxList", &InputParameters::JmaxList},
    {"KtList", &InputParameters::KtList},
    {"KrList", &InputParameters::KrList},
    {"NirKtList", &InputParameters::NirKtList},
    {"NirKrList", &InputParameters::NirKrList},
};

std::string lowerCase(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

double InputParameters::*InputParameters::realField(const std::string& key) {
  for (const RealKey& k : realKeys) {
    if (key == k.name) return k.field;
  }
  return nullptr;
}

const std::vector<std::string>& InputParameters::keys() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> names;
    for (const RealKey& k : realKeys) names.push_back(k.name);
    for (const IntKey& k : intKeys) names.push_back(k.name);
    for (const WordKey& k : wordKeys) names.push_back(k.name);
    for (const ListKey& k : listKeys) names.push_back(k.name);
    return names;
  }();
  return all;
}

namespace {

// A word without its trailing digits: "rd0" and "rd" share the stem "rd".
std::string stemOf(const std::string& word) {
  std::size_t end = word.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(word[end - 1]))) --end;
  return word.substr(0, end);
}

// Whether two lower-case names are the same but for a suffix: a missing or
// other trailing digit ("rd" for "rd0", "g2" for "g1"), a key's last letters
// left off ("vcmax" for "vcmaxlist"), or a unit or note joined to the key
// ("ca_ppm", "tair(c)"; a plain word that merely starts like a key, as
// "cause" does, is none).
bool sameButForSuffix(const std::string& word, const std::string& key) {
  const std::string stem = stemOf(word);
  if (!stem.empty() && stem == stemOf(key)) return true;
  if (word.size() >= 2 && word.size() < key.size() && key.size() - word.size() <= 4 &&
      key.compare(0, word.size(), word) == 0) {
    return true;
  }
  return word.size() > key.size() && word.compare(0, key.size(), key) == 0 &&
         !std::isalpha(static_cast<unsigned char>(word[key.size()]));
}

}  // namespace

std::string InputParameters::closestKey(const std::string& word, const std::set<std::string>& present) {
  // Other names users give the ambient gases.
  static const char* const otherNames[][2] = {{"co2", "Ca"}, {"o2", "Oa"}};
  const std::string lower = lowerCase(word);
  for (const auto& name : otherNames) {
    if (lower == name[0]) return name[1];
  }
  // A comment, a heading or a number is no attempt at a key.
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return std::string();
  // How close a key is, the closest first: the same but for case, the same
  // but for a suffix, a misspelling; then a key the file lacks; then the
  // fewest edits.
  struct Closeness {
    int kind;
    bool present;
    std::size_t distance;
    bool operator<(const Closeness& o) const {
      if (kind != o.kind) return kind < o.kind;
      if (present != o.present) return !present;
      return distance < o.distance;
    }
  };
  std::string best;
  Closeness bestCloseness{3, true, 0};
  for (const std::string& key : keys()) {
    const std::string lowerKey = lowerCase(key);
    const std::size_t d = editDistance(lower, lowerKey);
    int kind = 2;
    if (lower == lowerKey) {
      kind = 0;
    } else if (sameButForSuffix(lower, lowerKey)) {
      kind = 1;
    } else if (d > (key.size() >= 5 ? 2u : 1u)) {
      continue;
    }
    const Closeness c{kind, present.count(key) != 0, d};
    if (c < bestCloseness) {
      best = key;
      bestCloseness = c;
    }
  }
  return best;
}

InputParameters::LineEffect InputParameters::applyLine(const std::string& line) {
  // Short lines are skipped; a carriage return left by a CRLF file counts.
  if (line.size() < 4) return LineEffect::Ignored;
  std::istringstream in(line);
  std::string key;
  if (!(in >> key)) return LineEffect::Ignored;

  for (const RealKey& k : realKeys) {
    if (key == k.name) return effectOf(readScalar(in, this->*k.field));
  }

  for (const IntKey& k : intKeys) {
    if (key == k.name) return effectOf(readScalar(in, this->*k.field));
  }

  for (const WordKey& k : wordKeys) {
    if (key == k.name) return effectOf(readWord(in, this->*k.field));
  }

  for (const ListKey& k : listKeys) {
    if (key == k.name) return effectOf(readList(in, this->*k.field));
  }
  // Any other first word (comments, headings, misspelt keys) is ignored.
  return LineEffect::Ignored;
}
