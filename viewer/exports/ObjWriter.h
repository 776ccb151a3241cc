#pragma once
// The facets as a Wavefront OBJ mesh for other tools (Blender, MeshLab,
// CloudCompare), grouped by leaf number so that canopyps-import reads the
// leaf numbers back with --leaf-from 'leaf_(-?\d+)'.

#include <ostream>
#include <string>

#include "viewer/tables/FacetTable.h"

namespace viewer {

// A comment header naming `source`, then one group `g leaf_<n>` per leaf
// number, in the order the numbers first appear; in each, the facets in
// table order, each with its own three vertices (cm, the shortest decimals
// that read back as the same numbers) in the facet's order, so the front
// face is kept.
void writeObj(std::ostream& out, const FacetTable& table, const std::string& source);

}  // namespace viewer
