#pragma once
// From the triangles of a mesh file to the facets of a canopy: into the
// model's frame, without the facets that cannot be kept, each with its leaf
// number and optics, turned to face up when asked.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "import/canopy/CanopyFacet.h"
#include "import/canopy/CanopyFrame.h"
#include "import/parts/LeafNumbering.h"
#include "import/canopy/OpticsTable.h"
#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

struct BuildSettings {
  LengthUnit unit = LengthUnit::Centimetre;
  UpAxis up = UpAxis::Z;
  bool faceUp = false;                   // flip every facet whose normal points down
  const OpticsTable* optics = nullptr;   // none: the default optics
  std::string faceProperty;              // the PLY face property that holds the leaf numbers, if any
};

// What was left out or changed on the way, for the warnings.
struct BuildCounts {
  std::size_t nonFinite = 0;    // a vertex with a NaN or infinite coordinate, or an area too large for a double
  std::size_t degenerate = 0;   // no area: thinner than a millionth of its longest edge
  std::size_t unmatched = 0;    // in a part that is neither an organ nor matched by --leaf-from
  std::size_t flipped = 0;      // turned over by --face-up
  std::size_t opticsDefault = 0;  // leaf facets the optics table has no row for
};

struct BuiltCanopy {
  std::vector<CanopyFacet> facets;  // in the file's order
  BuildCounts counts;
};

BuiltCanopy buildCanopy(const MeshSource& source, const LeafNumbering& numbering, const BuildSettings& settings,
                        const std::string& path);

}  // namespace canopyimport
