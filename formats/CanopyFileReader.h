#pragma once
// Reads a canopy model file line by line into CanopyLine records, by the
// rules every reader of the file keeps: words split at blanks and tabs,
// numbers read whole and finite as all the project's files read them, the
// columns of the layout, a whole leaf number. It says why a line is no
// facet and leaves what to do about it (skip, warn, count) to the program.

#include <istream>
#include <string>

#include "formats/CanopyLine.h"

namespace formats {

// One line of the file as read.
struct CanopyLineRead {
  long lineNumber = 0;  // counted from 1 over every line of the file
  bool wide = false;    // holds 16 numbers or more: a file of layouts 2 to 4, whatever layout reads it
  // Why the line holds no facet of the layout ("column 9 ('x') is not a
  // finite number"); empty when `numbers` holds the line.
  std::string problem;
  CanopyLine numbers;
};

class CanopyFileReader {
 public:
  // Reads `in` as a file of layout `layout` (CanopyLayout.h).
  CanopyFileReader(std::istream& in, int layout);

  // The next line long enough to hold a facet; lines of fewer than 4 bytes
  // (blank lines, stray line ends) are passed over. False at the end of the
  // stream, or when reading it fails (the stream's bad()).
  bool next(CanopyLineRead& line);

  // Lines taken from the stream so far, short ones among them.
  long linesRead() const { return linesRead_; }

 private:
  // The words of the line just taken as `line`'s problem or numbers.
  void read(CanopyLineRead& line) const;

  std::istream& in_;
  int layout_;
  int columns_;
  long linesRead_ = 0;
  std::string text_;
};

}  // namespace formats
