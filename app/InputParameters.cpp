/*
 * Fills the parameter fields from a text file that holds a key and its values on each line.
 * loadFromFile hands the lines one by one to applyLine, which looks the first word up in four
 * tables of member pointers and passes the rest of the line to the reader for that type. A scalar
 * or word field keeps its earlier value when its key is absent or its value cannot be read. A
 * repeated scalar key overwrites, while a repeated list key appends to what is there.
 */
#include "app/InputParameters.h"

#include <fstream>
#include <sstream>

namespace {

// Reads the next number into field only when the read succeeds: a failed
// extraction would otherwise write 0.
template <typename T>
void readScalar(std::istringstream& in, T& field) {
  T value;
  // For an int field extraction stops at the first character that does not fit: "12.7" stores 12
  // and the rest is ignored.
  if (in >> value) field = value;
}

// A list line with n numbers adds n + 1 entries: the last number read is
// appended once more when reading stops. A key with no number adds nothing.
void readList(std::istringstream& in, std::vector<double>& list) {
  double value;
  bool readAny = false;
  double last = 0;
  // "VcmaxList 90 80" adds 90, 80, 80. Reading ends at the first word that is not a number, so
  // "VcmaxList 90 x 80" adds 90, 90.
  while (in >> value) {
    list.push_back(value);
    last = value;
    readAny = true;
  }
  if (readAny) list.push_back(last);
}

void readWord(std::istringstream& in, std::string& field) {
  std::string word;
  if (in >> word) field = word.substr(0, InputParameters::kMaxWordLength);
}

}  // namespace

// False means only that the file could not be opened; lines that set nothing are not reported.
bool InputParameters::loadFromFile(const std::string& path) {
  std::ifstream file(path);
  if (!file.is_open()) return false;
  std::string line;
  while (std::getline(file, line)) applyLine(line);
  return true;
}

void InputParameters::applyLine(const std::string& line) {
  // Short lines are skipped; a carriage return left by a CRLF file counts.
  if (line.size() < 4) return;
  std::istringstream in(line);
  std::string key;
  if (!(in >> key)) return;

  // A further real key needs just a row here and its field; names are compared exactly, including
  // case.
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
    // The return ends the search at the matching key, even when its value turns out to be
    // unreadable.
    if (key == k.name) return readScalar(in, this->*k.field);
  }

  struct IntKey { const char* name; int InputParameters::*field; };
  static const IntKey intKeys[] = {
      {"DOY_interval", &InputParameters::DOY_interval},
      {"DOY_start", &InputParameters::DOY_start},
  };
  for (const IntKey& k : intKeys) {
    if (key == k.name) return readScalar(in, this->*k.field);
  }

  struct WordKey { const char* name; std::string InputParameters::*field; };
  static const WordKey wordKeys[] = {
      {"species", &InputParameters::species},
      {"cultivar", &InputParameters::cultivar},
      {"stage", &InputParameters::stage},
  };
  for (const WordKey& k : wordKeys) {
    if (key == k.name) return readWord(in, this->*k.field);
  }

  struct ListKey { const char* name; std::vector<double> InputParameters::*field; };
  static const ListKey listKeys[] = {
      {"VcmaxList", &InputParameters::VcmaxList},
      {"JmaxList", &InputParameters::JmaxList},
      {"KtList", &InputParameters::KtList},
      {"KrList", &InputParameters::KrList},
  };
  for (const ListKey& k : listKeys) {
    if (key == k.name) return readList(in, this->*k.field);
  }
  // Any other first word (comments, headings, misspelt keys) is ignored.
}
