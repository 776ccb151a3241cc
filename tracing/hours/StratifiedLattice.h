#pragma once
// Stream mode's lattice: the box's ground cut into cells of nd x nd from
// its lower corner, the last row and column cut short by the far sides, so
// that the cells tile the whole box; one ray a cell, its origin on the top
// plane drawn uniformly within its own cell from a stream of its own, and
// its flux the cell's share of the light. The mean over seeds is then the
// canopy's light whatever the spacing, and the spread of repeats holds the
// lattice's own error. (The rand mode keeps the reference's fixed lattice,
// whose rays stop short of the far sides.)

#include <cstddef>
#include <cstdint>

#include "geometry/Point3D.h"
#include "shared/RandomSequence.h"
#include "tracing/rays/LightTracer.h"

class StratifiedLattice {
 public:
  explicit StratifiedLattice(const RayLattice& lattice);

  std::size_t rows() const { return rows_; }        // cells along x
  std::size_t columns() const { return columns_; }  // cells along y
  std::size_t rays() const { return rows_ * columns_; }
  // The number of the ray of cell (row, column) within its lattice.
  std::uint32_t rayNumber(std::size_t row, std::size_t column) const {
    return static_cast<std::uint32_t>(row * columns_ + column);
  }

  // The origin of the ray of cell (row, column) for `seed` at hour index
  // `hour` in lattice `lattice` (0 direct, 1 diffuse): from the stream of
  // lattice 2 + lattice, so that the ray's own stream, which its directions
  // draw from, stays as it was. `random` is only the means of drawing.
  Point3D origin(RandomSequence& random, std::uint32_t seed, std::uint32_t hour, std::uint32_t lattice, std::size_t row,
                 std::size_t column) const;

  // The flux of that ray from the flux of a whole cell: the same for a whole
  // cell, the cell's share of it for one cut by a far side.
  double flux(double cellFlux, std::size_t row, std::size_t column) const;

 private:
  // The cells along one axis from `from` to `to`: whole ones of width nd,
  // then one cut short; a remainder below a billionth of nd is no cell.
  static std::size_t cellsAlong(double from, double to, double nd);
  // The width of cell k of n along an axis.
  double width(std::size_t k, std::size_t n, double from, double to) const;

  RayLattice l_;
  std::size_t rows_ = 0, columns_ = 0;
};
