#pragma once
// The benchmark canopies: soybean-like row crops of about 1k, 10k, 100k and
// 300k facets from the examples' generator, all of the same density (rows
// 38 cm apart, plants 5 cm apart, leaf area index near 3.9) on nearly square
// boxes, so that only the size changes from one to the next.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "inputs/InputParameters.h"
#include "geometry/Triangle.h"
#include "tracing/grid/Grid.h"

struct CanopyBox {
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0, min_z = 0, max_z = 0;  // cm
};

struct BenchCanopy {
  std::string name;       // "1k", "10k", ...
  int targetFacets = 0;   // --target-facets of the generator
  int rows = 0;           // --rows: chosen with the target for a nearly square box
  int seed = 0;           // --seed: the generator gives up on some seeds near the box edge
  std::string canopyPath;
  std::string boxPath;
  CanopyBox box;
};

// The four canopies in `folder` (created as needed), generated with
// python3 tools/make_canopy.py from `sourceDir` unless already there with
// the same options, and their boxes read back. Returns an empty list, with a
// message on `progress`, when the generator fails.
std::vector<BenchCanopy> prepareCanopies(const std::string& sourceDir, const std::string& folder,
                                         std::ostream& progress);

// The canopy `base` repeated tilesX x tilesY times side by side (tile
// (i, j) shifted by i box widths in x and j in y), written to `folder` as
// canopy_NAME.txt with its box (the whole block of tiles) unless already
// there; false, with a message on `progress`, when it cannot be written.
// The benchmark's canopies of millions of facets: 3 x 3 tiles of the 300k
// canopy make 2.7 M, 6 x 6 make 10.8 M.
bool tiledCanopy(const BenchCanopy& base, int tilesX, int tilesY, const std::string& name, const std::string& folder,
                 BenchCanopy& tiled, std::ostream& progress);

// The six numbers of a box file (min_x max_x min_y max_y min_z max_z, cm):
// false when the file cannot be read or holds fewer.
bool readBox(const std::string& path, CanopyBox& box);

// The soybean example that make run runs (examples/soybean under
// `sourceDir`, not generated): false, with a message on `progress`, when its
// box file cannot be read.
bool soybeanExample(const std::string& sourceDir, BenchCanopy& example, std::ostream& progress);

// One canopy's facets and the grid over them, as the run builds them
// (layout 2, cells over the canopy's box). The grid reads the facets: keep
// both together and leave the facets unchanged.
struct LoadedCanopy {
  std::vector<Triangle> facets;
  std::unique_ptr<Grid> grid;
};
LoadedCanopy loadGrid(const BenchCanopy& canopy, const InputParameters& parameters);

// The box of the grid: the canopy box widened by kEpsilon on every side.
// Its widths are the periods of the repeating canopy.
CanopyBox gridBox(const CanopyBox& box);

// Whether the cells list the facet: its padded box lies within the grid box.
bool isPlaced(const CanopyBox& box, const Triangle& facet);
std::size_t placedFacets(const CanopyBox& box, const std::vector<Triangle>& facets);
