#pragma once
// The words of a line of the project's text files and the numbers in them:
// one splitting and one reading of numbers for the parameter file, the
// canopy file (formats/CanopyFileReader.h) and a season's manifest, so that
// a number means the same in all of them.

#include <cstddef>
#include <string>
#include <vector>

// The blank- and tab-separated words of a line (a trailing carriage return
// counts as a separator), at most maxWords of them: the columns after the
// last one a layout reads are never split.
std::vector<std::string> splitWords(const std::string& line, std::size_t maxWords = static_cast<std::size_t>(-1));

// Parses a whole word as a finite real; false for anything else.
bool parseFiniteReal(const std::string& word, double& value);

// At most maxLength bytes of a word for a message, with every byte that is
// not printable ASCII shown as '?': a binary file must not send control
// sequences to the terminal.
std::string printableWord(const std::string& word, std::size_t maxLength = 40);
