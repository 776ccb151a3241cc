#pragma once
// From the mesh file's units and axes to the model's frame: centimetres,
// right-handed, +z up.

#include <string>

#include "import/meshfiles/Vec3.h"

namespace canopyimport {

enum class LengthUnit { Metre, Centimetre, Millimetre };
enum class UpAxis { Y, Z };

// Centimetres in one unit of the file.
double centimetresPer(LengthUnit unit);

// "m", "cm" or "mm"; false for any other word.
bool parseLengthUnit(const std::string& word, LengthUnit& unit);

// A point of the file in the model's frame. A y-up file is turned a quarter
// turn about x, (x, y, z) -> (x, -z, y): its up axis becomes +z and the frame
// stays right-handed, so every facet keeps its front face.
Vec3 toCanopyFrame(const Vec3& p, LengthUnit unit, UpAxis up);

}  // namespace canopyimport
