#include "shared/TextWords.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

std::vector<std::string> splitWords(const std::string& line, std::size_t maxWords) {
  // The blanks of stream extraction in the classic locale, scanned by hand:
  // a canopy file of 300 000 lines spent most of its reading time building
  // a string stream per line.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  std::vector<std::string> words;
  std::size_t i = 0;
  while (words.size() < maxWords) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    words.emplace_back(line, start, i - start);
  }
  return words;
}

bool parseFiniteReal(const std::string& word, double& value) {
  const char* begin = word.c_str();
  // The common case first: std::from_chars gives the same correctly rounded
  // double as strtod, much faster. What it does not take the same way (a
  // leading '+', hexadecimal, an underflow, anything refused) goes to strtod,
  // whose reading is the one the files are defined by.
  double quick = 0;
  const std::from_chars_result r = std::from_chars(begin, begin + word.size(), quick);
  if (r.ec == std::errc() && r.ptr == begin + word.size() && std::isfinite(quick)) {
    value = quick;
    return true;
  }
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  // The whole word, even one holding a NUL byte. An overflow (1e400) reads
  // as infinite and is refused; an underflow (1e-400) is the tiny value
  // strtod gives.
  if (end == begin || end != begin + word.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string printableWord(const std::string& word, std::size_t maxLength) {
  std::string shown = word.substr(0, maxLength);
  for (char& c : shown) {
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return shown;
}
