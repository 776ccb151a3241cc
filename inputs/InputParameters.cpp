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

}  // namespace

bool InputParameters::loadFromFile(const std::string& path, Log& log) { return loadReporting(path, log).opened; }

InputParameters::LoadReport InputParameters::loadReporting(const std::string& path, Log& log) {
  LoadReport report;
  std::ifstream file;
  if (!openTextFile(path, file, report.reason)) return report;
  report.opened = true;
  std::string line;
  long lineNumber = 0, unread = 0, nearMisses = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    const LineEffect effect = applyLine(line);
    if (effect == LineEffect::Applied) {
      ++report.linesApplied;
      report.keysSet.insert(splitWords(line, 1)[0]);
    }
    if (effect == LineEffect::Ignored && line.size() >= 4) {
      const std::vector<std::string> first = splitWords(line, 1);
      const std::string key = first.empty() ? std::string() : closestKey(first[0]);
      if (!key.empty() && ++nearMisses <= kMaxLineWarnings) {
        log.warn(path + ":" + std::to_string(lineNumber),
                 "'", printableWord(first[0]), "' is no parameter key; did you mean '", key,
                 "'? The line is ignored");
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
  if (nearMisses > kMaxLineWarnings) {
    log.warn(path, nearMisses, " lines ignored (a word close to a key)");
  }
  if (unread > kMaxLineWarnings) {
    log.warn(path, unread, " lines ignored (a key without its value)");
  }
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
};

std::string lowerCase(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace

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

std::string InputParameters::closestKey(const std::string& word) {
  // Other names users give the ambient gases.
  static const char* const otherNames[][2] = {{"co2", "Ca"}, {"o2", "Oa"}};
  const std::string lower = lowerCase(word);
  for (const auto& name : otherNames) {
    if (lower == name[0]) return name[1];
  }
  // A comment, a heading or a number is no attempt at a key.
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return std::string();
  std::string best;
  std::size_t bestDistance = 3;
  for (const std::string& key : keys()) {
    const std::size_t allowed = key.size() >= 5 ? 2 : 1;
    const std::size_t d = lowerCase(key) == lower ? 0 : editDistance(lower, lowerCase(key));
    if (d <= allowed && d < bestDistance) {
      best = key;
      bestDistance = d;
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
