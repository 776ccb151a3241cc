#pragma once
// The memory an import of a mesh file will take, estimated before the file
// is read from what it holds (a PLY's header, a binary STL's count, the
// vertex and face lines of an OBJ), against what the machine and the
// process's limit leave: a mesh too large is refused with the estimate, as
// the model refuses a run too large, instead of ending in "std::bad_alloc".

#include <string>

namespace canopyimport {

// Triangles and vertices of a mesh file as counted without holding it; not
// known for the formats it does not count (glTF, FBX, ...).
struct MeshCounts {
  bool known = false;
  double triangles = 0;  // a polygon of n corners is n - 2 triangles
  double vertices = 0;
};
MeshCounts countMeshElements(const std::string& path);

// Bytes the import of a file of `fileBytes` with these counts needs at its
// peak, about: the file's text or data held whole by Assimp, its vertices
// and faces, each triangle as read, as a canopy facet, and as a line of the
// canopy file's text.
double meshImportBytes(const MeshCounts& counts, double fileBytes);

// Throws ImportError (bad input) naming the file, the estimate and what is
// left when the import of the file at `path` cannot fit; passes files whose
// elements it does not count.
void requireMemoryForMesh(const std::string& path);

}  // namespace canopyimport
