#pragma once
// Reading the importer's small text inputs (the organ table, the optics
// CSV, command-line numbers): whole-word numbers and trimmed fields.

#include <string>

namespace canopyimport {

// The whole word as a finite real; false otherwise.
bool readReal(const std::string& word, double& value);

// The whole word as an integer that fits an int ("-20", "7"); false otherwise.
bool readInteger(const std::string& word, int& value);

// The word without blanks, tabs and a carriage return at either end.
std::string trimmed(const std::string& word);

// Lower-case ASCII copy, for names compared without regard to case.
std::string lowerCase(const std::string& word);

}  // namespace canopyimport
