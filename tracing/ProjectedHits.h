#pragma once
// The first facets the rays of a direct lattice meet, found facet by facet
// instead of ray by ray. All the rays are parallel, so each facet, projected
// along the sun onto the lattice's plane, covers the lattice points whose
// rays can meet it; the exact facet test runs on those alone, with the very
// ray the walk would test. A ray's answer is taken only where it is sure to
// be the walk's: one nearest facet (no tie), met well inside a cell and
// inside the box, so that the walk would reach it before any wrap round the
// repeating canopy; or no facet at all, the ray leaving through the bottom
// inside the box. Every other ray is left to the walk.

#include <cstdint>
#include <vector>

#include "geometry/Vector3D.h"
#include "tracing/Grid.h"

struct ProjectedHit {
  enum class Answer : std::uint8_t { Undecided, Hit, Bottom };
  Answer answer = Answer::Undecided;
  std::uint32_t facet = 0;
  double t = 0;
};

// The answers for the rays of rows [firstRow, lastRow) of the lattice with
// row coordinates xs and column coordinates ys on the plane z = top, along
// `sun` (pointing down), row by row: (row - firstRow) * ys.size() + column.
void projectedHits(const Grid& grid, const std::vector<double>& xs, const std::vector<double>& ys, double top,
                   const Vector3D& sun, std::size_t firstRow, std::size_t lastRow, std::vector<ProjectedHit>& out);
