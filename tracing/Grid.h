#pragma once
// The uniform grid over the simulation box: owns the facets, the cells that
// list them, and the leaf optics used for scattering; traces light rays
// through the repeating canopy.

#include <cstddef>
#include <vector>

#include "geometry/FacetEdges.h"
#include "geometry/Point3D.h"
#include "geometry/Ray.h"
#include "geometry/Triangle.h"
#include "tracing/BBox.h"
#include "tracing/CellLists.h"
#include "tracing/LightBudget.h"

class LeafOptics;

class Grid {
 public:
  // A ray that wraps round through the side faces more often than this in
  // one walk ends there: it would otherwise circle a near-horizontal path
  // for ever.
  static constexpr int kMaxWraps = 10000;
  // Deepest generation of scattered rays that is still made: facets with
  // Kr or Kt of 1 may bounce light without it ever fading.
  static constexpr int kMaxScatterDepth = 200;

  double rayArea;                  // m2 one lattice ray stands for; cut-off flux of scattered rays
  CellLists cells;                 // nx * ny * nz lists of positions in `triangles`, x fastest
  std::vector<Triangle*> triangles;  // every facet, in file order (owned)
  BBox bbox;                       // the box of setup_cells widened by kEpsilon on every side
  int nx = 0, ny = 0, nz = 0;
  LeafOptics* optics;              // owned
  // Where the tracer books every fate of the light, hour by hour, when a
  // run asks for its light budget; null otherwise (not owned).
  LightBudget* budget = nullptr;

  explicit Grid(double rayArea);
  virtual ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  void add_triangle(Triangle* facet);  // takes ownership
  // Builds bbox, the cell counts and the cells over the box p0..p1 (cm).
  // Takes the facets' geometry as it is now: it must not change afterwards.
  void setup_cells(Point3D p0, Point3D p1);
  const CellLists& get_cells() const { return cells; }
  const std::vector<Triangle*>& get_triangles() const { return triangles; }
  // The facets listed in cell (ix, iy, iz), in the order they were added.
  std::vector<Triangle*> cell_facets(int ix, int iy, int iz) const;

  // Walks the ray through the repeating grid, books the absorbed part of its
  // flux on the first facet met at hour index `hour`, then traces the
  // scattered rays. Light type: 1 direct, 2 diffuse, other scattered.
  bool hit(Ray& ray, double& tmin, const int& hour, int lightType) const;

  // The walk alone: the first facet the ray meets, the ray parameter of the
  // hit (in tmin) and the face met (+1 front, -1 back). Books nothing, draws
  // nothing and leaves the facets alone (hit() sets the chosen facet's
  // hitPoint, where its scattered rays start); moves the ray's origin on
  // every wrap, as hit() does.
  bool nearest_hit(Ray& ray, double& tmin, Triangle*& facet, int& face) const;

  // Reflected then transmitted rays of an absorbed ray, traced depth first.
  bool generate_scatter_rays_2(Ray& ray, Triangle* facet, const int& hour) const;

 private:
  // How a walk ended.
  enum class RayEnd { Hit, Top, Bottom, Missed, Horizontal, WrapLimit };

  // The walk of nearest_hit, telling how it ended.
  RayEnd walk(Ray& ray, double& tmin, Triangle*& facet, int& face) const;

  // Books the flux of a ray that met no facet on the light budget.
  void book_ray_end(RayEnd end, const Ray& ray, int hour) const;
  // Books the scattered light that the cut-off lets go.
  void book_cut_off(const Ray& ray, const Triangle& facet, bool reflectedMade, bool transmittedMade, int hour) const;

  // Position of cell (ix, iy, iz) in `cells`: x fastest, z slowest.
  std::size_t cell_index(int ix, int iy, int iz) const {
    return static_cast<std::size_t>(ix) + static_cast<std::size_t>(nx) * iy +
           static_cast<std::size_t>(nx) * ny * iz;
  }

  // The nearest facet of `cell` along the ray, by position in `triangles`,
  // or -1; tmin is its distance (kHugeValue when none).
  int nearest_in_cell(std::size_t cell, const Ray& ray, double& tmin) const;

  // Generations of scattered rays being traced right now (0 while a lattice
  // ray walks). Grows and shrinks around each nested trace.
  mutable int scatterDepth = 0;

  // What the walk reads of each facet, in the order of `triangles`, packed
  // together rather than spread over the facets' own allocations: the
  // columns of the intersection test and, for the face the chosen facet
  // shows the ray, its normal (a copy of the facet's, read where the test
  // has just brought the facet into the cache).
  struct WalkFacet {
    FacetEdges edges;
    Vector3D normal;
  };
  std::vector<WalkFacet> walkFacets;
};
