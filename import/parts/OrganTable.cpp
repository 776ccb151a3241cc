/*
 * Keeps organ names with their numbers and finds the organ that a part's name stands for. The
 * table comes from defaultOrgans or from readOrganTable, which checks a text file row by row and
 * stops at the first bad one. Names are put in lower case both when they are added and when they
 * are looked up, and the lookup relies on that.
 */
#include "import/parts/OrganTable.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

void OrganTable::add(const std::string& name, int number) { entries_.emplace_back(lowerCase(name), number); }

std::optional<int> OrganTable::numberOf(const std::string& name) const {
  const std::string lower = lowerCase(name);
  std::optional<int> best;
  std::size_t bestLength = 0;
  for (const auto& [organ, number] : entries_) {
    if (lower.compare(0, organ.size(), organ) != 0) continue;
    // A letter after the organ's name makes it another word: "stem_2" is a stem, "stemma" is not.
    const bool whole = lower.size() == organ.size() || !std::isalpha(static_cast<unsigned char>(lower[organ.size()]));
    // With "leaf" and "leaf_base" both in the table, "leaf_base.001" passes for both and takes the
    // number of the longer, whatever their order.
    if (whole && organ.size() > bestLength) {
      best = number;
      bestLength = organ.size();
    }
  }
  return best;
}

OrganTable defaultOrgans() {
  OrganTable table;
  for (const char* name : {"stem", "petiole", "branch", "pod", "fruit", "flower"}) table.add(name, 0);
  return table;
}

OrganTable readOrganTable(const std::string& path) {
  std::ifstream file(path);
  if (!file.is_open()) throw ImportError(kExitBadInput, path + ": cannot open the organ table: " + std::strerror(errno));
  OrganTable table;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    const std::string at = path + ":" + std::to_string(number) + ": ";
    std::istringstream words(text);
    std::string name, value, extra;
    words >> name >> value;
    int organNumber = 0;
    // A third word on the row is refused too, so an organ name cannot hold a blank.
    if (value.empty() || (words >> extra) || !readInteger(value, organNumber)) {
      throw ImportError(kExitBadInput, at + "expected 'NAME NUMBER' (for example 'stem 0'), found '" + text + "'");
    }
    if (organNumber > 0) {
      throw ImportError(kExitBadInput, at + "organ '" + name + "' has number " + value +
                                           "; organs take 0 or a negative number (numbers above 0 are leaves)");
    }
    for (const auto& entry : table.entries()) {
      // The entries are in lower case, so "Stem" after "stem" counts as a repeat.
      if (entry.first == lowerCase(name)) throw ImportError(kExitBadInput, at + "organ '" + name + "' is named twice");
    }
    table.add(name, organNumber);
  }
  // A read error ends the lines as the end of the file does: the rows
  // after it would be lost without a word.
  if (file.bad()) {
    throw ImportError(kExitBadInput, path + ":" + std::to_string(number) + ": read error after this line of the organ table");
  }

  if (table.entries().empty()) throw ImportError(kExitBadInput, path + ": the organ table names no organ");
  return table;
}

}  // namespace canopyimport
