#pragma once
// The words of a command line as the importer's mesh and plot commands read
// them: input files and options in any order, each option at most once, and
// a call for help before everything else.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace canopyimport {

// Whether any word asks for the command's help (--help or -h): it wins over
// every other word, even a wrong one.
bool asksForHelp(const std::vector<std::string>& args);

// Walks the words in order: each input file (a word that is not an option;
// "-" alone is a file name) to `input`; each option, by its long name (-o
// is --output), to `option` with `i` at the option's word, which it moves
// past the values the option takes. Refuses (ImportError, usage) an option
// given twice.
void readWords(const std::vector<std::string>& args, const std::function<void(const std::string& word)>& input,
               const std::function<void(const std::string& option, std::size_t& i)>& option);

// The value at `i` that follows `option`; refuses (usage) when the words end.
std::string valueOf(const std::vector<std::string>& args, std::size_t i, const std::string& option);

}  // namespace canopyimport
