/*
 * Converts short text fields: the number readers return false and leave the caller's value
 * untouched unless the whole word fits, and the others return changed copies.
 */
#include "import/common/TextFields.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace canopyimport {

bool readReal(const std::string& word, double& value) {
  const char* begin = word.c_str();
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
  // number.
  errno = 0;
  const double v = std::strtod(begin, &end);
  if (word.empty() || end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool readInteger(const std::string& word, int& value) {
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  // A long can be wider than an int, so the int limits are tested before the cast.
  if (word.empty() || end == begin || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::string trimmed(const std::string& word) {
  const char* blank = " \t\r";
  const std::size_t first = word.find_first_not_of(blank);
  if (first == std::string::npos) return std::string();
  // For "  ab\r" first is 2 and the last kept index 3, giving length 2.
  return word.substr(first, word.find_last_not_of(blank) - first + 1);
}

std::string lowerCase(const std::string& word) {
  std::string out = word;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace canopyimport
