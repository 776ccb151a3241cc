#pragma once
// A mesh file as read, before any canopy column: triangles in the
// file's own units and axes, each tied to the part (one mesh of one object)
// it came from, and the names that may tell that part's leaf number.

#include <cstddef>
#include <string>
#include <vector>

#include "import/meshfiles/Vec3.h"

namespace canopyimport {

struct MeshPart {
  // Names that may say what the part is, nearest first: its object (an OBJ
  // group or object, a glTF node, an STL solid), its mesh, then the objects
  // that enclose it. Empty names are left out.
  std::vector<std::string> names;
  std::string material;  // the material's name; empty when the file names none
  int object = 0;        // index of its object among the objects that hold faces, in file order
  int plant = 1;         // the plant it belongs to, set by the mesh command (--plant-from, or per file)
};

struct MeshTriangle {
  Vec3 v[3];             // in the file's order, which fixes the front face
  int part = 0;          // index into MeshSource::parts
  double faceValue = 0;  // the PLY face property read for --leaf-property
};

struct MeshSource {
  std::vector<MeshPart> parts;
  std::vector<MeshTriangle> triangles;
  std::size_t pointsAndLines = 0;  // primitives without area, left out
  bool hasFaceValues = false;      // faceValue holds a PLY face property
};

}  // namespace canopyimport
