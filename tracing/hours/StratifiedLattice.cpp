/*
 * Cuts the box's ground into cells and gives the ray of each cell its origin and flux. The cell
 * counts are fixed at construction; placing and flux both go through the same cell width, so a ray
 * starts within the very ground its flux stands for.
 */
#include "tracing/hours/StratifiedLattice.h"

#include <algorithm>
#include <cmath>


StratifiedLattice::StratifiedLattice(const RayLattice& lattice)
    : l_(lattice),
      rows_(cellsAlong(lattice.min_x, lattice.max_x, lattice.nd)),
      columns_(cellsAlong(lattice.min_y, lattice.max_y, lattice.nd)) {}

std::size_t StratifiedLattice::cellsAlong(double from, double to, double nd) {
  const double cells = (to - from) / nd;
  // Negated so that NaN, from an empty side over zero spacing, also gives no cells.
  if (!(cells > 0)) return 0;
  return static_cast<std::size_t>(std::ceil(cells - 1e-9));
}

double StratifiedLattice::width(std::size_t k, std::size_t n, double from, double to) const {
  if (k + 1 < n) return l_.nd;
  // From 0 to 10 with nd 3, cell 3 is 10 - 9 = 1 wide.
  return std::min(l_.nd, to - (from + static_cast<double>(k) * l_.nd));
}

Point3D StratifiedLattice::origin(RandomSequence& random, std::uint32_t seed, std::uint32_t hour, std::uint32_t lattice, std::size_t row,
                                  std::size_t column) const {
  // Restarting the stream here makes the origin depend on the arguments alone, not on earlier
  // draws.
  random.startStream(seed, hour, 2 + lattice, rayNumber(row, column));
  // Two draws in [0, 1), 31 bits each.
  const double u = random.next() / 2147483648.0, v = random.next() / 2147483648.0;
  const double x = l_.min_x + static_cast<double>(row) * l_.nd + u * width(row, rows_, l_.min_x, l_.max_x);
  const double y = l_.min_y + static_cast<double>(column) * l_.nd + v * width(column, columns_, l_.min_y, l_.max_y);
  return Point3D(x, y, l_.top);
}

double StratifiedLattice::flux(double cellFlux, std::size_t row, std::size_t column) const {
  const bool wholeRow = row + 1 < rows_, wholeColumn = column + 1 < columns_;
  if (wholeRow && wholeColumn) return cellFlux;
  const double fx = width(row, rows_, l_.min_x, l_.max_x) / l_.nd;
  const double fy = width(column, columns_, l_.min_y, l_.max_y) / l_.nd;
  // A corner cell 0.5 nd by 0.2 nd carries a tenth of the flux.
  return cellFlux * fx * fy;
}
