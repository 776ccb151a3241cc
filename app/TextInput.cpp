/*
 * Helpers that open a text file, cut its lines into words and turn words into numbers, reporting
 * failure by their return value.
 */
#include "app/TextInput.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

bool openTextFile(const std::string& path, std::ifstream& file) {
  struct stat info;
  // Checked before opening, because some platforms let a stream open a folder.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
  file.open(path);
  return file.is_open();
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool parseFiniteReal(const std::string& word, double& value) {
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(begin, &end);
  // Refuses words without a number, trailing characters ("1.5x"), out-of-range values ("1e999")
  // and "nan" or "inf"; value then stays unchanged.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}
