#pragma once
// Text as a message may show it: control characters (ESC, BEL, a carriage
// return, a line break inside a name) written as escapes, so that a name or
// value from a file cannot move the cursor, ring the bell, recolour the
// terminal or split one line of a message or a job list into two.

#include <cstdio>
#include <string>

// `keepLines`: line breaks and tabs stay as they are (a message of several
// lines), only the other control characters are escaped.
inline std::string visibleText(const std::string& text, bool keepLines = false) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (keepLines && (c == '\n' || c == '\t')) {
      shown += c;
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", u);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

// Whether the text holds a line break (a line-based file cannot hold it).
inline bool holdsLineBreak(const std::string& text) { return text.find_first_of("\n\r") != std::string::npos; }
