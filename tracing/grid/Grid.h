#pragma once
// The uniform grid of cells over the simulation box, and the walk of a ray
// through the repeating canopy to the first facet it meets. The grid answers
// queries and changes nothing: what happens to the light is the light
// tracer's business.

#include <cstddef>
#include <vector>

#include "geometry/BBox.h"
#include "geometry/FacetEdges.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "tracing/grid/CellLists.h"
#include "tracing/grid/RayEngine.h"

// Final, so that a walk called on a Grid is a direct call (the rand mode's
// hot path), while the light tracer may hold any engine.
class Grid final : public RayEngine {
 public:
  CellLists cells;  // nx * ny * nz lists of facet positions, x fastest
  BBox bbox;        // the box p0..p1 widened by kEpsilon on every side
  int nx = 0, ny = 0, nz = 0;

  // Builds the cells over the box p0..p1 (cm) for the facets as they are:
  // their geometry must not change while the grid is in use.
  Grid(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1);

  const CellLists& get_cells() const { return cells; }
  // The positions of the facets listed in cell (ix, iy, iz), in canopy order.
  std::vector<std::size_t> cell_facets(int ix, int iy, int iz) const;

  // Walks the ray through the repeating grid to the first facet it meets.
  // Draws nothing and books nothing; moves the ray's origin back by one
  // period on every wrap, so that origin + t * direction is the hit point.
  RayEnd walk(Ray& ray, Hit& hit) const override;
  const BBox& box() const override { return bbox; }
  bool nearest_hit(Ray& ray, Hit& hit) const { return walk(ray, hit) == RayEnd::Hit; }

  // What the walk reads of facet f: its intersection test, whether any cell
  // lists it (a facet sticking out of the box is in none), and the face a
  // ray along `direction` meets (+1 front, -1 back), as a walk's hit names it.
  std::size_t walkFacetCount() const { return walkFacets.size(); }
  const FacetEdges& edges(std::size_t f) const { return walkFacets[f].edges; }
  bool listed(std::size_t f) const { return listed_[f] != 0; }
  int faceMet(std::size_t f, const Vector3D& direction) const {
    return (direction * walkFacets[f].normal < 0) ? 1 : -1;
  }

  // Whether the point lies at least `gap` (cm) inside a cell of the walk in
  // every axis, away from all its faces: there the cell the walk finds the
  // point in and the cells the facets were placed in agree.
  bool wellInsideCell(const Point3D& p, double gap) const;

 private:
  // Position of cell (ix, iy, iz) in `cells`: x fastest, z slowest.
  std::size_t cell_index(int ix, int iy, int iz) const {
    return static_cast<std::size_t>(ix) + static_cast<std::size_t>(nx) * iy +
           static_cast<std::size_t>(nx) * ny * iz;
  }

  void place_facets(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1);

  // The nearest facet of `cell` along the ray, by position, or -1; tmin is
  // its distance (kHugeValue when none).
  int nearest_in_cell(std::size_t cell, const Ray& ray, double& tmin) const;

  // What the walk reads of each facet, in canopy order, packed together:
  // the columns of the intersection test and, for the face the chosen facet
  // shows the ray, its normal (read where the test has just brought the
  // facet into the cache).
  struct WalkFacet {
    FacetEdges edges;
    Vector3D normal;
  };
  std::vector<WalkFacet> walkFacets;
  std::vector<unsigned char> listed_;  // by facet: 1 when some cell lists it
};
