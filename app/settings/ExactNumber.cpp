/*
 * The list and CSV forms both go through exactNumber, so a finite value gets the same digits in
 * each.
 */
#include "app/settings/ExactNumber.h"

#include <charconv>
#include <cmath>

std::string exactNumber(double value) {
  char text[64];
  // The shortest form of a double fits well within 64 characters, so r.ec is not looked at.
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

std::string exactNumbers(const std::vector<double>& values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + exactNumber(v);
  return text;
}

std::string csvNumber(double value) { return std::isfinite(value) ? exactNumber(value) : std::string("NA"); }
