/*
 * Sorts command-line words into input files and options and reports each to a callback. The index
 * is shared with the option callback, which leaves it on the last value taken; the loop then steps
 * past it.
 */
#include "import/common/CommandWords.h"

#include <set>

#include "import/common/ImportError.h"

namespace canopyimport {

bool asksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

void readWords(const std::vector<std::string>& args, const std::function<void(const std::string& word)>& input,
               const std::function<void(const std::string& option, std::size_t& i)>& option) {
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '-') {
      input(a);
      continue;
    }
    // The set holds the long name, so "-o a --output b" is refused as a repeat.
    const std::string name = a == "-o" ? "--output" : a;
    if (!given.insert(name).second) throw ImportError(kExitUsage, "option " + name + " given twice");
    option(name, i);
  }
}

std::string valueOf(const std::vector<std::string>& args, std::size_t i, const std::string& option) {
  if (i >= args.size()) throw ImportError(kExitUsage, option + " needs a value");
  return args[i];
}

}  // namespace canopyimport
