#pragma once
// One mesh file read into the facets of a canopy, as `canopyps-import mesh`
// reads each of its files and `canopyps-import plot` each plant given as a
// mesh: numbered, into the model's frame, with optics, its warnings naming
// the file.

#include <ostream>
#include <vector>

#include "import/canopy/CanopyFacet.h"
#include "import/canopy/OpticsTable.h"
#include "import/mesh/MeshOptions.h"
#include "import/parts/OrganTable.h"

namespace canopyimport {

// The organ table the options name: the built-in one, none, or a file's.
OrganTable organsOf(const MeshOptions& o);

// The facets of the mesh file o.input, each of `filePlant` unless the plant
// pattern names another. Throws ImportError when nothing is left of it.
std::vector<CanopyFacet> importOneMesh(const MeshOptions& o, const OrganTable& organs, const OpticsTable* optics,
                                       int filePlant, std::ostream& err);

}  // namespace canopyimport
