#include "formats/CanopyFileReader.h"

#include <climits>
#include <cmath>
#include <sstream>
#include <vector>

#include "formats/CanopyLayout.h"
#include "shared/TextWords.h"

namespace formats {

namespace {

// The widest layout's columns: every line is split up to here, so that a
// file of the 16-column layouts read as layout 1 can be told, and the words
// after them are never split.
constexpr std::size_t kWidestLine = 16;

// Columns 1 to 16 of `v` as the record: the optics in fractions.
CanopyLine recordOf(const double v[16], int layout, int columns) {
  CanopyLine line;
  for (int k = 0; k < 3; ++k) {
    for (int a = 0; a < 3; ++a) line.corners[k][a] = v[3 * k + a];
  }
  if (columns < 16) return line;
  line.leaf = static_cast<int>(v[9]);
  line.leafL = v[10];
  line.pos = v[11];
  line.depth = v[12];
  if (opticsInPercent(layout)) {
    line.Kt = v[13] * 0.01;
    line.Kr = v[14] * 0.01;
  } else {
    line.Kt = v[13];
    line.Kr = v[14];
  }
  line.NpArea = v[15];
  return line;
}

}  // namespace

CanopyFileReader::CanopyFileReader(std::istream& in, int layout)
    : in_(in), layout_(layout), columns_(columnsOfLayout(layout)) {}

bool CanopyFileReader::next(CanopyLineRead& line) {
  while (std::getline(in_, text_)) {
    ++linesRead_;
    if (text_.size() < 4) continue;
    line.lineNumber = linesRead_;
    read(line);
    return true;
  }
  return false;
}

void CanopyFileReader::read(CanopyLineRead& line) const {
  const std::vector<std::string> words = splitWords(text_, kWidestLine);
  line.wide = words.size() >= 16;
  line.problem.clear();
  if (static_cast<int>(words.size()) < columns_) {
    std::ostringstream s;
    s << "expected " << columns_ << " numbers for layout " << layout_ << ", found " << words.size();
    line.problem = s.str();
    return;
  }
  double v[16];
  for (int c = 0; c < columns_; ++c) {
    if (!parseFiniteReal(words[c], v[c])) {
      std::ostringstream s;
      s << "column " << c + 1 << " ('" << printableWord(words[c]) << "') is not a finite number";
      line.problem = s.str();
      return;
    }
  }
  if (columns_ == 16 && (v[9] != std::floor(v[9]) || v[9] < INT_MIN || v[9] > INT_MAX)) {
    line.problem = "column 10 (leaf number) must be a whole number";
    return;
  }
  line.numbers = recordOf(v, layout_, columns_);
}

}  // namespace formats
