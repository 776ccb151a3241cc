#pragma once
// One column of numbers as the page carries it: the table's values as whole
// numbers at the digits the table prints (23.87 cm as 2387), less the
// smallest of them, in as few bytes as the range needs, byte by byte in
// planes (every value's lowest byte, then every value's next byte). The
// high planes of small numbers are long runs that deflate takes to almost
// nothing, and the page reads the table's own digits back exactly. Columns
// whose neighbouring values are alike (the facets of one leaf lie one after
// another) may be packed as the steps from value to value instead.

#include <cstddef>
#include <string>
#include <vector>

namespace viewer {

struct PackedColumn {
  std::size_t count = 0;
  int digits = 0;        // value = whole number / 10^digits
  // Stored as steps: whole number i = whole number i-1 + the step stored at
  // i (zigzag: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...), the one before the first
  // being `offset`. Otherwise whole number i = offset + stored i.
  bool steps = false;
  long long offset = 0;
  int width = 1;         // bytes per value, 1 to 4; 8: the values as IEEE doubles, the rest unused
  std::string planes;    // `width` planes of `count` bytes, lowest byte first
};

// The values packed at `digits` decimals, or at the fewest more (up to 6)
// that keep every value exactly; as doubles when none does or the range
// needs more than 4 bytes. `steps`: as the steps between neighbours.
PackedColumn packColumn(const std::vector<double>& values, int digits, bool steps = false);

}  // namespace viewer
