#pragma once
// The first facets the rays of a direct lattice meet, found facet by facet
// instead of ray by ray. All the rays are parallel, so each facet, projected
// along the sun onto the lattice's plane, covers the lattice points whose
// rays can meet it; the exact facet test runs on those alone, with the very
// ray the walk would test. A ray's answer is taken only where it is sure to
// be the walk's: one nearest facet (no tie), met well inside a cell and
// away from the box's sides; or no facet at all, the ray leaving through the
// bottom away from the sides. A ray that crosses a side is followed into the
// repeating canopy as the walk follows it, with its origin moved back by a
// period (up to one wrap in x and one in y). Every other ray (a tie, a hit
// near a cell face, a corner, more wraps) is left to the walk.

#include <cstdint>
#include <vector>

#include "geometry/Vector3D.h"
#include "tracing/grid/Grid.h"

struct ProjectedHit {
  enum class Answer : std::uint8_t { Undecided, Hit, Bottom };
  Answer answer = Answer::Undecided;
  std::uint8_t shift = 0;  // the wraps before the answer: 1 in x, 2 in y, 3 both
  std::uint32_t facet = 0;
  double t = 0;  // from the origin after the wraps

  // The ray's origin as the walk leaves it: the lattice point moved back
  // by a period for each wrap.
  Point3D origin(const Point3D& latticeOrigin, const Grid& grid, const Vector3D& sun) const;
};

// The answers for the rays of rows [firstRow, lastRow) of the lattice with
// row coordinates xs and column coordinates ys on the plane z = top, along
// `sun` (pointing down), row by row: (row - firstRow) * ys.size() + column.
void projectedHits(const Grid& grid, const std::vector<double>& xs, const std::vector<double>& ys, double top,
                   const Vector3D& sun, std::size_t firstRow, std::size_t lastRow, std::vector<ProjectedHit>& out);
