#pragma once
// Writes canopy model files as CanopyFileReader and the model read them: a
// line per facet, its numbers separated by single blanks, no header; and,
// for layout 4, the parameter file's KtList and KrList lines that give leaf
// numbers 1 to 20 their optics.

#include <ostream>
#include <string>
#include <vector>

#include "formats/CanopyLine.h"

namespace formats {

// The significant digits of the corners: ten keep every coordinate a mesh
// file gives (floats carry seven) without the noise digits of a unit
// conversion; a plot's turned plants, whose coordinates carry every digit,
// take twelve, so that a tile metres wide keeps its leaf area to 1e-9.
inline constexpr int kCornerDigits = 10;
inline constexpr int kTurnedCornerDigits = 12;

// One line per record, in order: x1 y1 z1 x2 y2 z2 x3 y3 z3 (cm) to
// `cornerDigits` significant digits, then for layouts 2 to 4 the leaf
// number, leafL, pos, depth, Kt, Kr and NpArea to six, Kt and Kr in percent
// for layout 2 and as fractions otherwise. Layout 1 writes the corners alone.
void writeCanopyLines(std::ostream& out, const std::vector<CanopyLine>& lines, int layout,
                      int cornerDigits = kCornerDigits);

// "KtList 0 Kt[0] Kt[1] ...\nKrList 0 Kr[0] ...\n": entry k of each list is
// leaf number k, from `Kt[k - 1]` and `Kr[k - 1]` (fractions, six
// significant digits); entry 0 is never read and is written 0. Empty when
// both are empty.
std::string opticsListLines(const std::vector<double>& Kt, const std::vector<double>& Kr);

}  // namespace formats
