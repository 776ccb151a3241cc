#pragma once
// Reads any mesh file Assimp reads (OBJ, PLY, STL, glTF, ...) into a
// MeshSource. Polygons are cut into triangles; nothing else is changed:
// vertex order (the front face) is kept, no vertices are joined and no
// normals are made.

#include <string>

#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

// Throws ImportError (bad input) naming the file when it cannot be opened
// or read as a mesh.
MeshSource readMeshWithAssimp(const std::string& path);

}  // namespace canopyimport
