#pragma once
// A fit's values as parameter-file lines, and a copy of a parameter file
// with them in place of the lines they replace. A list line is written
// whole: its other entries stay as they were.

#include <string>
#include <vector>

#include "app/leaf/LeafFits.h"

// "VcmaxList 42 46 ...", "Rd0 1.02", ...: one line per key whose value the
// fit estimated (a held parameter keeps its line). The list reader repeats
// a list's last number, so the line leaves the repeat out when the last two
// entries are equal, and otherwise writes every entry (the read list then
// gains one more copy of its last entry, which no leaf number reads).
std::vector<std::string> fittedLines(const FitResult& result);

// The key of a line ("VcmaxList").
std::string lineKey(const std::string& line);

// The parameter file's text with every fitted key's first line replaced by
// its new line (a comment after the old values kept), later lines of the
// same key dropped (a list line read twice would add up), and keys the
// file lacks added at its end after `heading`.
std::string replacedParameterText(const std::string& text, const std::vector<std::string>& lines,
                                  const std::string& heading);
