#pragma once
// Opening and splitting the text files the run reads.

#include <fstream>
#include <string>
#include <vector>

// Opens a file for reading; false when it cannot be opened or is a folder.
bool openTextFile(const std::string& path, std::ifstream& file);

// The blank- and tab-separated words of a line (a trailing carriage return
// counts as a separator).
std::vector<std::string> splitWords(const std::string& line);

// Parses a whole word as a finite real; false for anything else.
bool parseFiniteReal(const std::string& word, double& value);
