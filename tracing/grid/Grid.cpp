#include "tracing/grid/Grid.h"

#include <cstdint>

#include "shared/Constants.h"
#include "shared/Helpers.h"
#include "tracing/grid/CellCount.h"

Grid::Grid(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1) {
  place_facets(facets, p0, p1);

  walkFacets.reserve(facets.size());
  for (const Triangle& facet : facets) {
    walkFacets.push_back({FacetEdges(facet.vertex1, facet.vertex2, facet.vertex3), facet.normal.toVector()});
  }
}

void Grid::place_facets(const std::vector<Triangle>& facets, const Point3D& p0, const Point3D& p1) {
  bbox = engineBox(p0, p1);

  // Cell counts: about eight cells per facet, in single precision.
  const CellCounts counts = predictCellCounts(p0, p1, static_cast<int>(facets.size()));
  nx = static_cast<int>(counts.x);
  ny = static_cast<int>(counts.y);
  nz = static_cast<int>(counts.z);

  const std::size_t cellCount = static_cast<std::size_t>(nx) * ny * nz;

  // Two passes over the same placements: the first counts each cell's
  // facets, the second writes them, so the lists need no room to grow.
  cells.start(cellCount);
  listed_.assign(facets.size(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) cells.allocate();
    for (std::size_t f = 0; f < facets.size(); ++f) {
      if (!holdsFacet(bbox, facets[f])) continue;
      listed_[f] = 1;
      const BBox box = facets[f].get_bounding_box();

      // Cell range over the box as given, without the margin; a facet in the
      // margin strip lands in the outermost cells.
      const int ixmin = clamp(nx * (box.x0 - p0.x) / (p1.x - p0.x), 0, nx - 1);
      const int iymin = clamp(ny * (box.y0 - p0.y) / (p1.y - p0.y), 0, ny - 1);
      const int izmin = clamp(nz * (box.z0 - p0.z) / (p1.z - p0.z), 0, nz - 1);
      const int ixmax = clamp(nx * (box.x1 - p0.x) / (p1.x - p0.x), 0, nx - 1);
      const int iymax = clamp(ny * (box.y1 - p0.y) / (p1.y - p0.y), 0, ny - 1);
      const int izmax = clamp(nz * (box.z1 - p0.z) / (p1.z - p0.z), 0, nz - 1);

      // z outermost, x innermost; facets in file order, so every cell lists
      // its facets in file order.
      for (int iz = izmin; iz <= izmax; ++iz) {
        for (int iy = iymin; iy <= iymax; ++iy) {
          for (int ix = ixmin; ix <= ixmax; ++ix) {
            const std::size_t k = cell_index(ix, iy, iz);
            if (pass == 0) {
              cells.count(k);
            } else {
              cells.add(k, static_cast<std::uint32_t>(f));
            }
          }
        }
      }
    }
  }
  cells.finish();
}

std::vector<std::size_t> Grid::cell_facets(int ix, int iy, int iz) const {
  const std::size_t k = cell_index(ix, iy, iz);
  return std::vector<std::size_t>(cells.begin(k), cells.end(k));
}
