/*
 * Turns CanopyLine records into text lines of 9 or 16 numbers, and the optics of leaf numbers into
 * two parameter lines. The layout is looked up once per call, for the column count and the optics
 * scale, and the real numbers all go through one formatter.
 */
#include "formats/CanopyFileWriter.h"

#include <cstdio>

#include "formats/CanopyLayout.h"

namespace formats {

namespace {

constexpr int kLeafColumnDigits = 6;

void appendReal(std::string& line, double v, int digits) {
  char text[40];
  // The general format drops trailing zeros, so 2.50 is written 2.5.
  std::snprintf(text, sizeof text, "%.*g", digits, v + 0.0);  // + 0.0: no "-0"
  if (!line.empty()) line += ' ';
  line += text;
}

}  // namespace

void writeCanopyLines(std::ostream& out, const std::vector<CanopyLine>& lines, int layout, int cornerDigits) {
  const bool leafColumns = columnsOfLayout(layout) == 16;
  // The record holds fractions: a Kt of 0.05 goes out as 5 in layout 2 and as 0.05 in layouts 3
  // and 4.
  const double opticsScale = opticsInPercent(layout) ? 100.0 : 1.0;
  std::string text;
  for (const CanopyLine& l : lines) {
    text.clear();
    for (const auto& corner : l.corners) {
      for (double c : corner) appendReal(text, c, cornerDigits);
    }
    if (leafColumns) {
      text += ' ' + std::to_string(l.leaf);
      appendReal(text, l.leafL, kLeafColumnDigits);
      appendReal(text, l.pos, kLeafColumnDigits);
      appendReal(text, l.depth, kLeafColumnDigits);
      appendReal(text, l.Kt * opticsScale, kLeafColumnDigits);
      appendReal(text, l.Kr * opticsScale, kLeafColumnDigits);
      appendReal(text, l.NpArea, kLeafColumnDigits);
    }
    out << text << '\n';
  }
}

std::string opticsListLines(const std::vector<double>& Kt, const std::vector<double>& Kr) {
  // With just one list empty both lines are still written, the empty one with its entry 0 alone.
  if (Kt.empty() && Kr.empty()) return std::string();
  std::string kt = "KtList 0", kr = "KrList 0";
  for (double v : Kt) appendReal(kt, v, kLeafColumnDigits);
  for (double v : Kr) appendReal(kr, v, kLeafColumnDigits);
  return kt + "\n" + kr + "\n";
}

}  // namespace formats
