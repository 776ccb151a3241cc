#include "app/settings/ExactNumber.h"

#include <charconv>

std::string exactNumber(double value) {
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}
