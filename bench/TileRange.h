#pragma once
// A block of copies of the repeating box: tiles tx = x0..x1, ty = y0..y1,
// tile (tx, ty) shifted by tx periods in x and ty periods in y; tile (0, 0)
// is the box itself.

struct TileRange {
  int x0 = -1, x1 = 1, y0 = -1, y1 = 1;
  int countX() const { return x1 - x0 + 1; }
  int countY() const { return y1 - y0 + 1; }
};
