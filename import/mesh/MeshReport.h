#pragma once
// What `canopyps-import mesh` tells the user: the warnings (with counts)
// about what it left out or changed, the reason when nothing is left, and
// the summary with the extent and the box for the model.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyBuilder.h"
#include "import/canopy/TileWrap.h"
#include "import/parts/LeafNumbering.h"
#include "import/mesh/MeshOptions.h"
#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

// A length or count as the summary and the box file write it (ten
// significant digits, no "-0").
std::string numberText(double v);

// The box as the box file (--box-file) holds it: 'min_x max_x min_y max_y
// min_z max_z' on one line.
std::string boxFileLine(const SimulationBox& b);

// Up to eight of the names in the file, quoted, for a pattern that matches none.
std::string someNames(const std::vector<MeshPart>& parts);

// Why no facet is left, for the error.
std::string nothingLeft(const BuildCounts& counts);

// Points and lines, facets dropped (not finite, degenerate, not matched),
// facets turned over, leaf facets without optics.
void warnAboutBuild(const MeshOptions& o, const MeshSource& source, const LeafNumbering& numbering,
                    const BuildCounts& counts, std::ostream& err);

// glTF files, whose format fixes y up and metres, read without --up or
// --units (sizes and shapes that suggest another unit or up axis are
// MeshSanity.h's).
void warnAboutFrame(const MeshOptions& o, std::ostream& err);

// Leaf numbers whose facets differ in optics, which layout 4's lists cannot
// tell apart.
void warnMixedOptics(std::size_t mixed, std::ostream& err);

// For layout 4: the parameter file's KtList and KrList lines for leaf
// numbers 1 to 20 (into the summary `out`), and the warning about leaf
// numbers of mixed optics.
void printParameterLists(const std::vector<CanopyFacet>& facets, std::ostream& out, std::ostream& err);

// Facets, leaves and organs with their areas, the extent, the box and the
// leaf area index over it.
void printSummary(const MeshOptions& o, const std::vector<CanopyFacet>& facets, const Extent& e,
                  const SimulationBox& box, std::ostream& out);

// What wrapping into the box did: the facets cut along its sides, their
// pieces, and the pieces moved in by a period; nothing when it did nothing.
void printWrapping(const WrapCounts& w, std::ostream& out);

}  // namespace canopyimport
