#pragma once
// A message's text from its parts, each written as a stream writes it (a
// double with six significant digits, as the console has always shown it).

#include <sstream>
#include <string>

template <typename... Parts>
std::string textOf(const Parts&... parts) {
  std::ostringstream text;
  (text << ... << parts);
  return text.str();
}
