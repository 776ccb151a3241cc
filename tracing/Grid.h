#pragma once
// The uniform grid over the simulation box: owns the facets, the cells that
// list them, and the leaf optics used for scattering; traces light rays
// through the repeating canopy.

#include <vector>

#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "tracing/BBox.h"

class Compound;
class LeafOptics;

class Grid {
 public:
  double rayArea;                  // m2 one lattice ray stands for; cut-off flux of scattered rays
  std::vector<Compound*> cells;    // nx * ny * nz, x fastest; null where no facet was placed
  std::vector<Triangle*> triangles;  // every facet, in file order (owned)
  BBox bbox;                       // the box of setup_cells widened by kEpsilon on every side
  int nx = 0, ny = 0, nz = 0;
  LeafOptics* optics;              // owned

  explicit Grid(double rayArea);
  virtual ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  void add_triangle(Triangle* facet);  // takes ownership
  // Builds bbox, the cell counts and the cells over the box p0..p1.
  void setup_cells(Point3D p0, Point3D p1);
  std::vector<Compound*> get_cells() const { return cells; }
  std::vector<Triangle*> get_triangles() const { return triangles; }

  // Walks the ray through the repeating grid, books the absorbed part of its
  // flux on the first facet met at hour index `hour`, then traces the
  // scattered rays. Light type: 1 direct, 2 diffuse, other scattered.
  bool hit(Ray& ray, double& tmin, const int& hour, int lightType) const;

  // Reflected then transmitted rays of an absorbed ray, traced depth first.
  bool generate_scatter_rays_2(Ray& ray, Triangle* facet, const int& hour) const;
};
