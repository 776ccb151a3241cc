#include "inputs/InputParameters.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "inputs/TextInput.h"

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
  long lineNumber = 0, unread = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    const LineEffect effect = applyLine(line);
    if (effect == LineEffect::Applied) ++report.linesApplied;
    if (effect != LineEffect::KeyWithoutValue || ++unread > kMaxLineWarnings) continue;
    const std::vector<std::string> words = splitWords(line, 2);
    std::ostream& warning = log.warning();
    warning << path << ":" << lineNumber << ": " << printableWord(words[0]);
    if (words.size() > 1) {
      warning << " is followed by '" << printableWord(words[1]) << "', not a value it can take";
    } else {
      warning << " has no value";
    }
    warning << "; the line is ignored" << std::endl;
  }
  if (unread > kMaxLineWarnings) {
    log.warning() << path << ": " << unread << " lines ignored (a key without its value)" << std::endl;
  }
  return report;
}

InputParameters::LineEffect InputParameters::applyLine(const std::string& line) {
  // Short lines are skipped; a carriage return left by a CRLF file counts.
  if (line.size() < 4) return LineEffect::Ignored;
  std::istringstream in(line);
  std::string key;
  if (!(in >> key)) return LineEffect::Ignored;

  struct RealKey { const char* name; double InputParameters::*field; };
  static const RealKey realKeys[] = {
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
  for (const RealKey& k : realKeys) {
    if (key == k.name) return effectOf(readScalar(in, this->*k.field));
  }

  struct IntKey { const char* name; int InputParameters::*field; };
  static const IntKey intKeys[] = {
      {"DOY_interval", &InputParameters::DOY_interval},
      {"DOY_start", &InputParameters::DOY_start},
  };
  for (const IntKey& k : intKeys) {
    if (key == k.name) return effectOf(readScalar(in, this->*k.field));
  }

  struct WordKey { const char* name; std::string InputParameters::*field; };
  static const WordKey wordKeys[] = {
      {"species", &InputParameters::species},
      {"cultivar", &InputParameters::cultivar},
      {"stage", &InputParameters::stage},
  };
  for (const WordKey& k : wordKeys) {
    if (key == k.name) return effectOf(readWord(in, this->*k.field));
  }

  struct ListKey { const char* name; std::vector<double> InputParameters::*field; };
  static const ListKey listKeys[] = {
      {"VcmaxList", &InputParameters::VcmaxList},
      {"JmaxList", &InputParameters::JmaxList},
      {"KtList", &InputParameters::KtList},
      {"KrList", &InputParameters::KrList},
  };
  for (const ListKey& k : listKeys) {
    if (key == k.name) return effectOf(readList(in, this->*k.field));
  }
  // Any other first word (comments, headings, misspelt keys) is ignored.
  return LineEffect::Ignored;
}
