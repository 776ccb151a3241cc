#pragma once
// The plant of every part of a mesh: the number a pattern (--plant-from)
// takes from one of its names, or else the plant of the whole file (one
// plant per mesh file, or one for the whole mesh).

#include <string>
#include <vector>

#include "import/parts/LeafPattern.h"
#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

// Sets the plant of every part. The names of each part are tried nearest
// first (its object, its mesh, then the objects that enclose it); the first
// that the pattern matches decides, and its first capture group must be a
// whole number from 1. Without a pattern every part is of `filePlant`.
// Throws ImportError (bad input) naming `path` when a capture is no plant
// number, or when the pattern matches none of a part's names.
void numberPlants(std::vector<MeshPart>& parts, const LeafPattern* plantFrom, int filePlant, const std::string& path);

}  // namespace canopyimport
