#pragma once
// What tells that an import is not the plant the user meant: no leaf at all
// (refused: the model would find no photosynthesis and say nothing), a size
// or a shape that points to a wrong --units or --up, and a PLY face property
// that holds the leaf numbers but is not read. Each is judged on the canopy
// as it will be written, in cm with +z up.

#include <ostream>
#include <vector>

#include "import/canopy/CanopyBox.h"
#include "import/canopy/CanopyFacet.h"
#include "import/parts/LeafNumbering.h"
#include "import/parts/OrganTable.h"
#include "import/mesh/MeshOptions.h"
#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

// A plant smaller than this across (cm) or taller than this (cm) is more
// likely a wrong unit or up axis than a plant.
inline constexpr double kSmallestPlant = 1;
inline constexpr double kTallestPlant = 2000;
// Wider than tall by this factor, with leaves that face sideways more than
// up, a canopy read without --up is more likely lying on its side.
inline constexpr double kLyingShape = 1.5;

// A mesh read ten times too large (millimetres as centimetres) comes out as
// a plant of a tall crop's height, which its size alone does not betray;
// its leaves do. The crops that grow taller than kTallPlant (maize,
// sorghum, sugarcane, banana) bear long blades; broad leaves of more than
// kLargeLeaf each on average, on a plant that tall, are leaves read at ten
// times their length. A leaf is broad when its length squared is below
// kBroadLeaf times its area (an ellipse less than about three times as long
// as wide): a maize or sugarcane leaf gives 15 to 40, a banana's about 5, a
// soybean's trifoliate 2 to 3.
inline constexpr double kTallPlant = 200;    // cm
inline constexpr double kLargeLeaf = 2500;   // cm2: a large maize leaf holds about 900, a tobacco leaf up to 2000
inline constexpr double kBroadLeaf = 4;

// Throws ImportError (bad input) when no facet has a leaf number above 0,
// naming the objects that matched as organs (or the face property read).
void requireLeafFacets(const MeshOptions& o, const MeshSource& source, const LeafNumbering& numbering,
                       const OrganTable& organs, const std::vector<CanopyFacet>& facets);

// One warning about the canopy's size when it suggests another unit or up
// axis, naming --units and --up: less than kSmallestPlant across or taller
// than kTallestPlant whatever the options; without --units, less than 2 cm
// or more than 50 m across. Whether it warned.
bool warnAboutSize(const MeshOptions& o, const Extent& e, std::ostream& err);

// One warning naming --units when the canopy is taller than kTallPlant (and
// no taller than kTallestPlant, told apart) and its leaves are broad and of
// more than kLargeLeaf on average (their summed length squared below
// kBroadLeaf times their summed area).
void warnAboutLeafSize(const MeshOptions& o, const Extent& e, const std::vector<CanopyFacet>& facets,
                       std::ostream& err);

// Without --up (and not glTF, whose rule is told apart): a canopy more than
// kLyingShape times wider than tall whose leaves face sideways more than up
// (their area-weighted mean |cos| of the normal to +z below 1/2, the value
// of leaves facing every way alike).
void warnAboutLyingPlant(const MeshOptions& o, const Extent& e, const std::vector<CanopyFacet>& facets,
                         std::ostream& err);

// A PLY file read without --leaf-property whose faces carry a property that
// looks like a leaf number: its name holds "leaf", "organ", "label",
// "segment" or "instance", in any case.
bool looksLikeLeafNumber(const std::string& property);
void warnAboutUnreadFaceProperty(const MeshOptions& o, std::ostream& err);

}  // namespace canopyimport
