#pragma once
// The Levenshtein distance of two short words, for the "did you mean" of a
// misspelt key: the parameter file's and the run file's.

#include <cstddef>
#include <string>

// Insertions, deletions and replacements that turn `a` into `b`.
std::size_t editDistance(const std::string& a, const std::string& b);
