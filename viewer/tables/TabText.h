#pragma once
// Reading the tab-separated tables of the run: splitting a line into fields
// and turning fields into numbers, with errors that name file, line and column.

#include <fstream>
#include <string>
#include <vector>

namespace viewer {

// The tab-separated fields of a line. A trailing carriage return is dropped,
// and so are empty fields at the end: every writer of the run ends its values
// (and the facet header twice) with a tab.
std::vector<std::string> splitTabs(const std::string& line);

// True for a line holding nothing but blanks, tabs or a carriage return.
bool isBlankLine(const std::string& line);

// Opens a table for reading; throws ViewerError (bad input) naming `what`
// when the path cannot be opened or is a folder.
void openTable(const std::string& path, const std::string& what, std::ifstream& file);

// "file:line" for error messages.
std::string where(const std::string& file, int line);

// The whole field as a finite real; throws ViewerError (bad input) naming the
// place and the column otherwise.
double parseReal(const std::string& field, const std::string& place, const std::string& column);

// The whole field as an integer, same errors.
int parseInteger(const std::string& field, const std::string& place, const std::string& column);

// Text of a table as a message may show it: at most 60 bytes, every byte
// that is not printable ASCII as \xNN, so that a binary or hostile table
// sends no control sequence to the terminal.
std::string printable(const std::string& text);

// A real from a command-line word; false when it is not one whole finite real.
bool readReal(const std::string& word, double& value);

}  // namespace viewer
