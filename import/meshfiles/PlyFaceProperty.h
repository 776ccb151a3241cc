#pragma once
// Reads a PLY file (ASCII or binary) together with one face property, for
// leaf numbers stored per face (--leaf-property). Assimp reads the geometry
// of PLY files too but drops face properties it does not know, so this
// small reader does the whole file for that case.

#include <string>

#include "import/meshfiles/MeshSource.h"

namespace canopyimport {

// Whether the file starts with the PLY magic line.
bool isPlyFile(const std::string& path);

// The vertices (x, y, z) and faces of the file, each face cut into a fan of
// triangles (v0, vi, vi+1) that keeps its winding, and each triangle's
// faceValue the face's `property`. One part, with no names. Throws
// ImportError (bad input) naming the file, and the element at fault.
MeshSource readPlyWithFaceProperty(const std::string& path, const std::string& property);

}  // namespace canopyimport
